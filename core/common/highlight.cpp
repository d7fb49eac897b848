/*
 * Moves a background colour off the highlight colour through its blue byte, bits 16 to 23.
 */
#include "core/common/highlight.h"

namespace vorna {

uint32_t AvoidHighlightColor(uint32_t background, uint32_t highlight) {
  if (background != highlight) return background;
  uint32_t blue = (background >> 16) & 0xFF;
  return blue < 32 ? background + 0x200000 : background - 0x200000;
}

}  // namespace vorna

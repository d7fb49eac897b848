#include <gtest/gtest.h>

#include <cstdint>

#include "core/common/highlight.h"

namespace vorna {
namespace {

TEST(AvoidHighlightColor, MovesTheBlueComponentBy32) {
  struct Case {
    uint32_t background, highlight, result;
  } cases[] = {
      {0x00FFFFFF, 0x00D77800, 0x00FFFFFF},  // not the highlight colour: unchanged
      {0x00D77800, 0x00D77800, 0x00B77800},  // blue 0xD7 lowered
      {0x00207800, 0x00207800, 0x00007800},  // blue 32 lowered to 0
      {0x001F7800, 0x001F7800, 0x003F7800},  // blue 31 raised instead
      {0x00000000, 0x00000000, 0x00200000},  // black
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AvoidHighlightColor(c.background, c.highlight), c.result)
        << std::hex << c.background;
  }
}

}  // namespace
}  // namespace vorna

#include "core/tools/paste_text.h"

#include "core/documents/line_endings.h"

namespace vorna {

size_t ConvertPasteText(char* destination, const char* text, size_t length) {
  if (length < 2) return 0;
  bool loneLf = false, nul = false;
  // The load conversion writes into its source only at zero bytes, and a clipboard text measured
  // up to its first zero has none: the source stays as it is.
  size_t converted = ConvertToCrLf(destination, const_cast<char*>(text), length, &loneLf, &nul);
  return loneLf ? converted : 0;
}

}  // namespace vorna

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

size_t ConvertPasteUnicode(char16_t* destination, const char16_t* text, size_t length) {
  if (length < 2) return 0;
  bool loneLf = false;
  size_t n = 0;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) {
      destination[n++] = u'\r';
      loneLf = true;
    }
    destination[n++] = text[i];
  }
  destination[n] = 0;
  return loneLf ? n : 0;
}

}  // namespace vorna

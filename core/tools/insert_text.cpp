#include "core/tools/insert_text.h"

namespace vorna {

std::vector<unsigned char> InsertKeystrokes(const char* text) {
  std::vector<unsigned char> keys;
  if (!text) return keys;
  size_t i = 0;
  while (i < INSERT_POSITIONS && text[i]) {
    // The comparison stops at the first byte that differs, so it never reads past the terminator.
    if (text[i] == '\\' && text[i + 1] == 'r' && text[i + 2] == '\\' && text[i + 3] == 'n') {
      keys.push_back(13);
      i += 4;
    } else {
      keys.push_back(static_cast<unsigned char>(text[i]));
      ++i;
    }
  }
  return keys;
}

}  // namespace vorna

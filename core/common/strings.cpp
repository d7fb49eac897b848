/*
 * Bounded string copying and a case-insensitive comparison that folds only ASCII letters.
 */
#include "core/common/strings.h"

#include <cstring>

namespace vorna {

bool CopyBounded(char* destination, size_t size, const char* source) {
  if (size == 0) return false;
  size_t n = std::strlen(source);
  bool fits = n < size;
  if (!fits) n = size - 1;
  // memmove lets the two ranges overlap. Example: size 4 and "hello" give "hel" and false.
  std::memmove(destination, source, n);
  destination[n] = 0;
  return fits;
}

int CompareNoCaseAscii(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    // Bytes outside A-Z compare by their unsigned value.
    if (x != y) return x < y ? -1 : 1;
    if (!x) return 0;
  }
}

}  // namespace vorna

/*
 * Keeps the last raw bytes read between appends and converts each append's new bytes to CR LF
 * text, joining a line break that straddles the old end.
 */
#include "core/documents/follow_append.h"

#include <cstring>

#include "core/documents/line_endings.h"

namespace vorna {

void ShownTail::Take(const char* bytes, size_t n) {
  if (n >= CAPACITY) {
    std::memcpy(bytes_, bytes + n - CAPACITY, CAPACITY);
    count_ = CAPACITY;
    return;
  }
  // Example: 10 bytes kept and 9 new gives keep = 16 - 9 = 7, so the oldest 3 are shifted out and
  // count_ becomes 16.
  size_t keep = count_ + n > CAPACITY ? CAPACITY - n : count_;
  std::memmove(bytes_, bytes_ + count_ - keep, keep);
  std::memcpy(bytes_ + keep, bytes, n);
  count_ = keep + n;
}

bool ShownTail::Matches(const char* bytes) const { return std::memcmp(bytes_, bytes, count_) == 0; }

size_t ConvertAppendedToCrLf(char* destination, char* source, size_t length, bool afterCr, bool* linuxFlag,
                             bool* nulFlag) {
  size_t skip = 0;
  if (afterCr) {
    if (length >= 1 && source[0] == '\n')
      skip = 1;
    else if (length >= 2 && source[0] == 0 && source[1] == '\n')
      skip = 2;
  }
  size_t j = 0;
  // The CR was already written by the previous append, so only its LF is added here; for NUL LF
  // the NUL is dropped.
  if (skip) destination[j++] = '\n';
  bool nul = false;
  // ConvertToCrLf clears the flag it is handed, so a local one is ORed in to keep a flag set by an
  // earlier append.
  j += ConvertToCrLf(destination + j, source + skip, length - skip, linuxFlag, &nul);
  if (nul) *nulFlag = true;
  return j;
}

}  // namespace vorna

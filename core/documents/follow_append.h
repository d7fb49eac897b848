// Following a growing file: the bytes it gained, converted as a load converts the whole file, and
// the end of what is shown so far, carried from one append to the next.
#pragma once
#include <cstddef>

namespace vorna {

// The last bytes of the file as it was read so far (before any conversion). They join an append to
// what is shown (a CR at the end and an LF at the start of the new bytes make one line break), and
// they tell a grown file from one replaced by a larger one: the bytes before the old end must
// still be these.
class ShownTail {
 public:
  static constexpr size_t CAPACITY = 16;

  void Clear() { count_ = 0; }
  // The file's bytes read after those already remembered.
  void Take(const char* bytes, size_t n);
  size_t count() const { return count_; }
  bool EndsWithCr() const { return count_ > 0 && bytes_[count_ - 1] == '\r'; }
  // The count() bytes that stand before the old end in the file now.
  bool Matches(const char* bytes) const;

 private:
  char bytes_[CAPACITY] = {};
  size_t count_ = 0;
};

// Converts the bytes a file gained as ConvertToCrLf converts a whole file, joined to what stands
// before them: after a CR, an LF (or NUL LF, as CR NUL LF loads) at the start continues its line
// break and is written as a lone LF. Sets *linuxFlag on an LF without a CR before it, *nulFlag on
// a NUL that becomes a blank (neither is ever cleared). destination must hold
// CrLfConvertedBound(source, length) + 1 bytes; a terminating NUL is written; the result is the
// converted length. source may change as with ConvertToCrLf.
size_t ConvertAppendedToCrLf(char* destination, char* source, size_t length, bool afterCr, bool* linuxFlag,
                             bool* nulFlag);

}  // namespace vorna

#include "core/tools/line_breaks.h"

#include <cstring>
#include <limits>

namespace vorna {
namespace {

constexpr size_t NONE = static_cast<size_t>(-1);

// Makes room for `more` bytes after the first `used` bytes of the buffer, growing it by at least
// half its size so that the appends stay linear.
bool Reserve(GrowBuffer& buffer, size_t used, size_t more) {
  size_t needed = used + more;
  size_t capacity = static_cast<size_t>(buffer.capacity);
  if (buffer.data && needed <= capacity) return true;
  size_t target = capacity + capacity / 2;
  if (target < needed) target = needed;
  const size_t largest = static_cast<size_t>(std::numeric_limits<int32_t>::max() - DEFAULT_BUFFER_EXTRA);
  if (target > largest) target = largest;
  if (needed > target) return false;
  return EnsureGrowBuffer(buffer, static_cast<int32_t>(target), 0) != 0;
}

// Index of the first entry of extents[from..to) above limit, or `to`.
size_t FirstAbove(const int32_t* extents, size_t from, size_t to, int32_t limit) {
  size_t k = from;
  // Whole groups first: most pieces fit, and the maximum of a group is cheap to form.
  while (k + 16 <= to) {
    int32_t most = extents[k];
    for (size_t m = 1; m < 16; ++m) most = extents[k + m] > most ? extents[k + m] : most;
    if (most > limit) break;
    k += 16;
  }
  while (k < to && extents[k] <= limit) ++k;
  return k;
}

}  // namespace

bool InsertLineBreaks(const char* text, size_t length, int32_t widthLimit,
                      const TextExtentsFunction& measure, GrowBuffer& output,
                      size_t* resultLength) {
  *resultLength = 0;
  if (!Reserve(output, 0, length + 2 * (length / 80) + 1)) return false;
  int32_t extents[LINE_PIECE_LIMIT];
  size_t written = 0;
  size_t nextLf = NONE;  // index of the next LF at or after the piece start (length: none)
  size_t start = 0;      // the piece is text[start..)
  // Each piece starts where the previous one resumed; its characters are measured from there.
  // A character between a break point and the character that crossed the limit is looked at in
  // two pieces at most, so the walk stays linear.
  while (start < length) {
    if (nextLf == NONE || nextLf < start) {
      const void* hit = std::memchr(text + start, '\n', length - start);
      nextLf = hit ? static_cast<size_t>(static_cast<const char*>(hit) - text) : length;
    }
    // text[start..end) holds the characters added to the piece before its end: no LF among them
    // and at most LINE_PIECE_LIMIT of them. A CR is added without a measurement.
    size_t end = nextLf < start + LINE_PIECE_LIMIT ? nextLf : start + LINE_PIECE_LIMIT;
    size_t count = end - start;
    size_t crossing = NONE;
    size_t firstMeasured = start;  // CRs alone (an empty line) need no measurement
    while (firstMeasured < end && text[firstMeasured] == '\r') ++firstMeasured;
    if (firstMeasured < end) {
      size_t filled = measure(text + start, count, widthLimit, extents);
      bool complete = false;
      if (filled > count) filled = count;
      size_t k = 0;
      for (;;) {
        k = FirstAbove(extents, k, filled, widthLimit);
        if (k < filled) {
          if (text[start + k] != '\r') {
            crossing = start + k;
            break;
          }
          ++k;
          continue;
        }
        if (filled == count || complete) break;
        // The measurement stopped at an entry that did not decide (a CR); take the whole piece.
        filled = measure(text + start, count, std::numeric_limits<int32_t>::max(), extents);
        if (filled > count) filled = count;
        complete = true;
      }
    }
    if (!Reserve(output, written, LINE_PIECE_LIMIT + 4)) return false;
    char* out = output.data;
    if (crossing == NONE) {
      if (end == length) {  // the rest of the text
        std::memcpy(out + written, text + start, count);
        written += count;
        break;
      }
      // The LF, or the character that found the piece full, ends the piece.
      std::memcpy(out + written, text + start, count + 1);
      written += count + 1;
      if (end != nextLf) {
        out[written++] = '\r';
        out[written++] = '\n';
      }
      start = end + 1;
      continue;
    }
    // The break point is the last blank or tab after the piece's first character, up to and
    // including the character that crossed the limit.
    size_t breakAt = NONE;
    for (size_t k = crossing; k > start; --k) {
      if (text[k] == ' ' || text[k] == '\t') {
        breakAt = k;
        break;
      }
    }
    size_t kept, resume;
    bool skip;
    if (breakAt == NONE) {  // the crossing character stays on the line
      kept = crossing + 1 - start;
      resume = crossing + 1;
      skip = false;
    } else {
      kept = breakAt - start;
      resume = breakAt;
      skip = true;
    }
    std::memcpy(out + written, text + start, kept);
    written += kept;
    if (crossing + 2 < length && text[crossing + 1] == '\r' && text[crossing + 2] == '\n') {
      skip = false;  // the line ends right after the crossing character: no break
    } else {
      out[written++] = '\r';
      out[written++] = '\n';
    }
    start = resume + (skip ? 1 : 0);
  }
  if (!Reserve(output, written, 1)) return false;
  output.data[written] = 0;
  *resultLength = written;
  return true;
}

size_t RemoveLineBreaks(char* text, size_t length) {
  if (length == 0) return 0;
  const bool endsWithLf = text[length - 1] == '\n';
  size_t read = 0, write = 0;
  while (read < length) {
    const void* hit = std::memchr(text + read, '\n', length - read);
    size_t lf = hit ? static_cast<size_t>(static_cast<const char*>(hit) - text) : length;
    if (write != read && lf > read) std::memmove(text + write, text + read, lf - read);
    write += lf - read;
    read = lf;
    if (read >= length) break;
    if (read == length - 1) {  // the final LF stays, with whatever stands before it
      text[write++] = '\n';
      break;
    }
    if (write > 0 && text[write - 1] == '\r') --write;
    text[write++] = ' ';
    ++read;
  }
  if (!endsWithLf) {
    text[write++] = '\r';
    text[write++] = '\n';
  }
  text[write] = 0;
  return write;
}

}  // namespace vorna

#include "core/tools/line_breaks.h"

#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorna {
namespace {

constexpr size_t NONE = static_cast<size_t>(-1);

// Index of the first entry of extents[from..to) above limit, or `to`.
size_t FirstAbove(const int32_t* extents, size_t from, size_t to, int32_t limit) {
  size_t k = from;
#if defined(__SSE2__)
  // Most pieces fit: compare eight entries at a time.
  const __m128i limits = _mm_set1_epi32(limit);
  while (k + 8 <= to) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(extents + k));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(extents + k + 4));
    __m128i above = _mm_or_si128(_mm_cmpgt_epi32(a, limits), _mm_cmpgt_epi32(b, limits));
    if (_mm_movemask_epi8(above)) break;
    k += 8;
  }
#endif
  while (k < to && extents[k] <= limit) ++k;
  return k;
}

}  // namespace

bool InsertLineBreaks(const char* text, size_t length, int32_t widthLimit,
                      const TextExtentsFunction& measure, GrowBuffer& output,
                      size_t* resultLength) {
  *resultLength = 0;
  if (!ReserveGrowBuffer(output, 0, length + 2 * (length / 80) + 1)) return false;
  int32_t extents[LINE_PIECE_LIMIT];
  size_t written = 0;
  // The result is the text with line breaks put in and some blanks or tabs left out: between
  // two such places it is copied as one run, text[copyFrom..).
  size_t copyFrom = 0;
  auto copyRunAndBreak = [&](size_t to, size_t next) {
    size_t n = to - copyFrom;
    if (!ReserveGrowBuffer(output, written, n + 3)) return false;
    std::memcpy(output.data + written, text + copyFrom, n);
    written += n;
    output.data[written++] = '\r';
    output.data[written++] = '\n';
    copyFrom = next;
    return true;
  };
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
      size_t k = measure(text + start, count, widthLimit, extents);
      bool complete = false;
      // A CR is not measured on its own: when it is the first too wide, the next measured
      // character decides, and for that the whole piece is measured.
      while (k < count && text[start + k] == '\r') {
        if (!complete) {
          measure(text + start, count, std::numeric_limits<int32_t>::max(), extents);
          complete = true;
        }
        k = FirstAbove(extents, k + 1, count, widthLimit);
      }
      if (k < count) crossing = start + k;
    }
    if (crossing == NONE) {
      // A CR joins even a full piece; the next other character ends it.
      if (count == LINE_PIECE_LIMIT)
        while (end < nextLf && text[end] == '\r') ++end;
      if (end == length) break;  // the rest of the text
      // The LF, or the character that found the piece full (then with a line break), ends it.
      if (end != nextLf && !copyRunAndBreak(end + 1, end + 1)) return false;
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
    // Without a break point the crossing character stays on the line; otherwise the blank or tab
    // at the break point is left out.
    size_t resume = breakAt == NONE ? crossing + 1 : breakAt;
    if (crossing + 2 < length && text[crossing + 1] == '\r' && text[crossing + 2] == '\n') {
      start = resume;  // the line ends right after the crossing character: no break, nothing dropped
      continue;
    }
    start = breakAt == NONE ? resume : resume + 1;
    if (!copyRunAndBreak(resume, start)) return false;
  }
  size_t rest = length - copyFrom;
  if (!ReserveGrowBuffer(output, written, rest + 1)) return false;
  std::memcpy(output.data + written, text + copyFrom, rest);
  written += rest;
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

bool RemoveLineBreaksChanges(const char* text, size_t length) {
  if (length == 0) return false;
  return text[length - 1] != '\n' || std::memchr(text, '\n', length - 1) != nullptr;
}

}  // namespace vorna

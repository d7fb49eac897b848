#include "core/documents/line_endings.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorna {
namespace {

// Index of the first CR, LF or NUL at or after `from`, or `length` when there is none.
size_t FindLineSpecial(const char* text, size_t from, size_t length) {
  size_t i = from;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i nul = _mm_setzero_si128();
  while (i + 16 <= length) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)),
                               _mm_cmpeq_epi8(block, nul));
    int mask = _mm_movemask_epi8(hit);
    if (mask) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    i += 16;
  }
#else
  // Word at a time: a byte of the word equals b when (w ^ b*ONES) has a zero byte.
  typedef uintptr_t word;
  const word ones = ~static_cast<word>(0) / 255;
  const word highs = ones * 0x80;
  while (i + sizeof(word) <= length) {
    word w;
    std::memcpy(&w, text + i, sizeof w);
    word a = w ^ (ones * '\r');
    word b = w ^ (ones * '\n');
    word any = ((a - ones) & ~a) | ((b - ones) & ~b) | ((w - ones) & ~w);
    if (any & highs) break;
    i += sizeof(word);
  }
#endif
  while (i < length) {
    char c = text[i];
    if (c == '\r' || c == '\n' || c == 0) return i;
    ++i;
  }
  return length;
}

}  // namespace

size_t ConvertToCrLf(char* destination, char* source, size_t length, bool* linuxFlag, bool* nulFlag) {
  *nulFlag = false;
  size_t i = 0, j = 0;
  while (i < length) {
    size_t k = FindLineSpecial(source, i, length);
    if (k > i) {
      std::memcpy(destination + j, source + i, k - i);
      j += k - i;
      i = k;
      if (i >= length) break;
    }
    char c = source[i];
    if (c == '\r') {
      if (i + 2 < length && source[i + 1] == 0 && source[i + 2] == '\n') {
        // CR NUL LF: the NUL becomes the CR before the LF and is not counted as a NUL byte.
        destination[j++] = '\r';
        source[i + 1] = '\r';
        i += 2;
        continue;
      }
      destination[j++] = '\r';
      ++i;
      if (i < length && source[i] == '\n') {  // the usual CR LF pair
        destination[j++] = '\n';
        ++i;
      }
    } else if (c == '\n') {
      if (i == 0 || source[i - 1] != '\r') {
        *linuxFlag = true;
        destination[j++] = '\r';
      }
      destination[j++] = '\n';
      ++i;
    } else {
      source[i] = ' ';
      *nulFlag = true;
      destination[j++] = ' ';
      ++i;
    }
  }
  destination[j] = 0;
  return j;
}

size_t CrLfConvertedBound(const char* source, size_t length) {
  size_t count = 0;
  const char* p = source;
  const char* end = source + length;
  while (p < end) {
    const void* hit = std::memchr(p, '\n', static_cast<size_t>(end - p));
    if (!hit) break;
    ++count;
    p = static_cast<const char*>(hit) + 1;
  }
  return length + count;
}

size_t ConvertToLf(char* destination, const char* source, size_t length) {
  size_t i = 0, j = 0;
  while (i < length) {
    const void* hit = std::memchr(source + i, '\r', length - i);
    size_t k = hit ? static_cast<size_t>(static_cast<const char*>(hit) - source) : length;
    if (k > i) {
      // memmove: converting in place writes behind where it reads.
      if (destination + j != source + i) std::memmove(destination + j, source + i, k - i);
      j += k - i;
      i = k;
      if (i >= length) break;
    }
    // source[i] is CR; source[length] is the terminator, so i + 1 is always readable.
    char next = source[i + 1];
    bool drop = next == '\n' || next == '\r' || (j > 0 && destination[j - 1] == '\n');
    if (!drop) destination[j++] = '\n';
    ++i;
  }
  return j;
}

}  // namespace vorna

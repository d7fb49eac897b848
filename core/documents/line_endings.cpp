#include "core/documents/line_endings.h"

#include <cstdint>
#include <cstring>

#include "core/common/sse2.h"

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

namespace {

// The rule for the CR at source[i]: dropped, or written as LF. source[length] is the terminator,
// so i + 1 is always readable.
inline void ConvertCr(char* destination, const char* source, size_t i, size_t& j) {
  char next = source[i + 1];
  bool drop = next == '\n' || next == '\r' || (j > 0 && destination[j - 1] == '\n');
  if (!drop) destination[j++] = '\n';
}

size_t ConvertToLfRuns(char* destination, const char* source, size_t length) {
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
    ConvertCr(destination, source, i, j);
    ++i;
  }
  return j;
}

#if defined(VORNA_SSE2_BLOCKS)
// 16 bytes at a time without a library call per line (a call per short line costs more than its
// copy).
// A block without CR is stored whole; in place that is safe, since j <= i and the block was read.
VORNA_SSE2_TARGET size_t ConvertToLfBlocks(char* destination, const char* source, size_t length) {
  const __m128i cr = _mm_set1_epi8('\r');
  const bool inPlace = destination == source;
  size_t i = 0, j = 0;
  while (i < length) {
    bool atCr = false;
    while (i + 16 <= length) {
      __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
      int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(block, cr));
      if (mask) {
        size_t n = static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        // The whole block may go out when its tail lands on nothing still to be read; the part
        // after the CR is written over by what follows.
        if (!inPlace || i - j >= 16) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + j), block);
        } else {
          for (size_t k = 0; k < n; ++k) destination[j + k] = source[i + k];
        }
        i += n;
        j += n;
        atCr = true;
        break;
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + j), block);
      i += 16;
      j += 16;
    }
    if (!atCr) {
      while (i < length && source[i] != '\r') destination[j++] = source[i++];
      if (i >= length) break;
    }
    ConvertCr(destination, source, i, j);
    ++i;
  }
  return j;
}
#endif

}  // namespace

size_t ConvertToLf(char* destination, const char* source, size_t length) {
#if defined(VORNA_SSE2_BLOCKS)
  if (ProcessorHasSse2()) return ConvertToLfBlocks(destination, source, length);
#endif
  return ConvertToLfRuns(destination, source, length);
}

}  // namespace vorna

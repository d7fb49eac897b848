// One UTF-8 sequence read or written, and runs of ASCII skipped a word at a time: the pieces the
// encoding detection and the conversions share.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/common/sse2.h"

namespace vorna {

#if defined(VORNA_SSE2_BLOCKS)
// SkipAscii and CopyAscii 16 bytes at a time, while 16 bytes remain.
VORNA_SSE2_TARGET inline size_t SkipAsciiBlocks(const unsigned char* bytes, size_t i, size_t length) {
  while (i + 16 <= length) {
    int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i)));
    if (high) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(high)));
    i += 16;
  }
  return i;
}

VORNA_SSE2_TARGET inline void CopyAsciiBlocks(const unsigned char* bytes, size_t* i, size_t length, char* out,
                                              size_t* j) {
  size_t from = *i, to = *j;
  while (from + 16 <= length) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + from));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + to), block);
    int high = _mm_movemask_epi8(block);
    if (high) {
      size_t ascii = static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(high)));
      from += ascii;
      to += ascii;
      break;
    }
    from += 16;
    to += 16;
  }
  *i = from;
  *j = to;
}
#endif

// The index of the first byte at or after `from` that is not ASCII, or `length`.
inline size_t SkipAscii(const unsigned char* bytes, size_t from, size_t length) {
  size_t i = from;
#if defined(VORNA_SSE2_BLOCKS)
  if (ProcessorHasSse2()) i = SkipAsciiBlocks(bytes, i, length);
#endif
  while (i + 8 <= length) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    if (word & 0x8080808080808080ULL) break;
    i += 8;
  }
  while (i < length && bytes[i] < 0x80) ++i;
  return i;
}

// Copies the ASCII bytes at bytes[*i] on to out[*j] up to the first byte that is not ASCII (or
// the end), advancing both indexes. Blocks of 16 bytes are copied whole, so out must have room
// for 16 bytes past *j while 16 bytes of input remain.
inline void CopyAscii(const unsigned char* bytes, size_t* i, size_t length, char* out, size_t* j) {
#if defined(VORNA_SSE2_BLOCKS)
  if (ProcessorHasSse2()) {
    CopyAsciiBlocks(bytes, i, length, out, j);
    if (*i + 16 <= length) return;  // stopped at a byte that is not ASCII
  }
#endif
  size_t from = *i, to = *j;
  while (from + 8 <= length) {
    uint64_t word;
    std::memcpy(&word, bytes + from, 8);
    std::memcpy(out + to, &word, 8);
    uint64_t high = word & 0x8080808080808080ULL;
    if (high) {
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
      size_t ascii = static_cast<size_t>(__builtin_ctzll(high)) / 8;  // the bytes before the first high one
      from += ascii;
      to += ascii;
#endif
      break;
    }
    from += 8;
    to += 8;
  }
  while (from < length && bytes[from] < 0x80) out[to++] = static_cast<char>(bytes[from++]);
  *i = from;
  *j = to;
}

// Reads the sequence at bytes[0] (at most `available` bytes) into *code. Returns its length, or 0
// when it is not valid UTF-8: a stray continuation byte, a sequence cut short, an overlong form,
// an encoded surrogate (U+D800..U+DFFF) or a value above U+10FFFF.
inline size_t DecodeUtf8Sequence(const unsigned char* bytes, size_t available, uint32_t* code) {
  unsigned lead = bytes[0];
  if (lead < 0x80) {
    *code = lead;
    return 1;
  }
  size_t length;
  uint32_t value;
  unsigned low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // overlong below U+10000
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (available < length) return 0;
  if (bytes[1] < low || bytes[1] > high) return 0;
  value = value << 6 | (bytes[1] & 0x3F);
  for (size_t k = 2; k < length; ++k) {
    if ((bytes[k] & 0xC0) != 0x80) return 0;
    value = value << 6 | (bytes[k] & 0x3F);
  }
  *code = value;
  return length;
}

// Writes `code` (at most U+10FFFF) as UTF-8 and returns the number of bytes (1 to 4).
inline size_t EncodeUtf8(uint32_t code, char* out) {
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | code >> 6);
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = static_cast<char>(0xE0 | code >> 12);
    out[1] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | code >> 18);
  out[1] = static_cast<char>(0x80 | (code >> 12 & 0x3F));
  out[2] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
  out[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

}  // namespace vorna

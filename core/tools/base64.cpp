#include "core/tools/base64.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/tools/line_buffer.h"

namespace vorna {
namespace {

constexpr std::array<int8_t, 256> MakeBase64Table() {
  std::array<int8_t, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<int8_t>(BASE64_STOP);
  for (int k = 0; k < 26; ++k) {
    table['A' + k] = static_cast<int8_t>(k);
    table['a' + k] = static_cast<int8_t>(26 + k);
  }
  for (int k = 0; k < 10; ++k) table['0' + k] = static_cast<int8_t>(52 + k);
  table['+'] = 62;
  table['/'] = 63;
  table['\t'] = table['\n'] = table['\r'] = table[' '] = static_cast<int8_t>(BASE64_SKIP);
  return table;
}

constexpr std::array<int8_t, 256> BASE64_VALUES = MakeBase64Table();

inline int32_t ValueOf(const unsigned char* s, size_t i) { return BASE64_VALUES[s[i]]; }

// True when the LF at s[i] is followed by LF or CR inside the text (a blank line ends a block).
inline bool BlankLineFollows(const unsigned char* s, size_t i, size_t length) {
  return i + 1 < length && (s[i + 1] == '\n' || s[i + 1] == '\r');
}

// Index of the first byte at or after `i` that is not one of the 64 alphabet characters, or
// `length`.
inline size_t AlphabetRunEnd(const unsigned char* s, size_t i, size_t length) {
#if defined(__SSE2__)
  // Letters: (c | 0x20) - 'a' below 26; "/" and digits: c - '/' below 11; and "+". Unsigned
  // comparisons by flipping the sign bit.
  const __m128i signBit = _mm_set1_epi8(-128);
  const __m128i caseBit = _mm_set1_epi8(0x20);
  const __m128i lowerA = _mm_set1_epi8('a');
  const __m128i slash = _mm_set1_epi8('/');
  const __m128i plus = _mm_set1_epi8('+');
  const __m128i letters = _mm_set1_epi8(-128 + 26);
  const __m128i digits = _mm_set1_epi8(-128 + 11);
  while (i + 16 <= length) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i letter = _mm_cmplt_epi8(_mm_xor_si128(_mm_sub_epi8(_mm_or_si128(v, caseBit), lowerA), signBit), letters);
    __m128i digit = _mm_cmplt_epi8(_mm_xor_si128(_mm_sub_epi8(v, slash), signBit), digits);
    __m128i valid = _mm_or_si128(_mm_or_si128(letter, digit), _mm_cmpeq_epi8(v, plus));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(valid));
    if (mask != 0xFFFF) return i + static_cast<size_t>(__builtin_ctz(~mask));
    i += 16;
  }
#endif
  while (i < length && BASE64_VALUES[s[i]] >= 0) ++i;
  return i;
}

// The characters a block starting at text[0] consumes, without decoding it (for blocks that are
// dropped anyway).
size_t MeasureBase64Block(const char* text, size_t length) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  size_t i = 0;
  for (;;) {
    i = AlphabetRunEnd(s, i, length);
    if (i >= length) return i + 1;
    int32_t v = ValueOf(s, i);
    if (v == BASE64_STOP) return i + 1;
    if (s[i] == '\n' && BlankLineFollows(s, i, length)) return i + 1;
    ++i;
  }
}

#if defined(__SSE2__)
// Decodes 16 alphabet characters at a time into 12 bytes, from a character boundary that is also
// a byte boundary (no bits pending), while the next 16 characters of s[i..length) are all in the
// alphabet and none of the 12 bytes is zero (a zero byte goes the single-step way, which tests
// it). Returns the new index; `out` and `accumulator` follow. May store one byte beyond the ones
// written, as the four-character step.
inline size_t DecodeAlignedRun(const unsigned char* s, size_t i, size_t length, char* output,
                               size_t& out, uint32_t& accumulator) {
  const __m128i signBit = _mm_set1_epi8(-128);
  const __m128i lowByte = _mm_set1_epi16(0x00FF);
  const __m128i lowHalf = _mm_set1_epi32(0x0000FFFF);
  const __m128i zero = _mm_setzero_si128();
  auto inRange = [&](__m128i v, char low, int count) {
    return _mm_cmplt_epi8(_mm_xor_si128(_mm_sub_epi8(v, _mm_set1_epi8(low)), signBit),
                          _mm_set1_epi8(static_cast<char>(-128 + count)));
  };
  while (i + 16 <= length) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    // "A".."Z" - 65, "a".."z" - 71, "0".."9" + 4, "+" + 19, "/" + 16.
    __m128i upper = inRange(v, 'A', 26), lower = inRange(v, 'a', 26), digit = inRange(v, '0', 10);
    __m128i slash = _mm_cmpeq_epi8(v, _mm_set1_epi8('/'));
    __m128i isPlus = _mm_cmpeq_epi8(v, _mm_set1_epi8('+'));
    __m128i valid = _mm_or_si128(_mm_or_si128(_mm_or_si128(upper, lower), _mm_or_si128(digit, slash)), isPlus);
    if (_mm_movemask_epi8(valid) != 0xFFFF) break;
    __m128i plus = _mm_and_si128(isPlus, _mm_set1_epi8(19));
    __m128i offset = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(upper, _mm_set1_epi8(-65)), _mm_and_si128(lower, _mm_set1_epi8(-71))),
        _mm_or_si128(_mm_or_si128(_mm_and_si128(digit, _mm_set1_epi8(4)), _mm_and_si128(slash, _mm_set1_epi8(16))),
                     plus));
    __m128i values = _mm_add_epi8(v, offset);
    // Pairs of 6-bit values into 12 bits, pairs of those into the 24 bits of each 4 characters.
    __m128i twelve = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(values, lowByte), 6), _mm_srli_epi16(values, 8));
    __m128i bits = _mm_or_si128(_mm_slli_epi32(_mm_and_si128(twelve, lowHalf), 12), _mm_srli_epi32(twelve, 16));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(bits, zero)) & 0x7777) break;
    uint32_t lanes[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), bits);
    for (uint32_t lane : lanes) {
      uint32_t bytes = __builtin_bswap32(lane << 8);
      std::memcpy(output + out, &bytes, 4);
      out += 3;
    }
    accumulator = (lanes[2] << 24) | lanes[3];
    i += 16;
  }
  return i;
}
#endif

// True when one of the three bytes of a 24-bit value is zero.
inline bool HasZeroByte(uint32_t bits) { return ((bits - 0x010101u) & ~bits & 0x808080u) != 0; }

// The block decoder. For text, decoded zero bytes are written as blanks (the discard test still
// looks at the decoded bits).
template <bool kTextBytes>
void DecodeBlock(const char* text, size_t length, char* output, size_t* consumed,
                 size_t* produced, bool* discardBlocks) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  uint32_t accumulator = 0;
  unsigned pending = 0;  // bits decoded but not yet written, below 8 between characters
  size_t i = 0, out = 0;
  for (;;) {
    // Four alphabet characters give three bytes whatever is pending; when none of them is zero
    // the zero test of the single steps cannot fire, so they go in one step. The fourth byte
    // stored lies within the output's capacity and is overwritten by what follows.
#if defined(__SSE2__)
    if (pending == 0) i = DecodeAlignedRun(s, i, length, output, out, accumulator);
#endif
    size_t run = AlphabetRunEnd(s, i, length);
    while (i + 4 <= run) {
      uint32_t next = (accumulator << 24) |
                      static_cast<uint32_t>(ValueOf(s, i) << 18 | ValueOf(s, i + 1) << 12 |
                                            ValueOf(s, i + 2) << 6 | ValueOf(s, i + 3));
      uint32_t bits = (next >> pending) & 0xFFFFFFu;
      if (HasZeroByte(bits)) break;
      uint32_t bytes = __builtin_bswap32(bits << 8);
      std::memcpy(output + out, &bytes, 4);
      out += 3;
      accumulator = next;
      i += 4;
    }
    if (i >= length) {  // the end of the text stops the block and counts as a character
      ++i;
      break;
    }
    int32_t v = ValueOf(s, i);
    if (v >= 0) {
      accumulator = (accumulator << 6) | static_cast<uint32_t>(v);
      pending += 6;
      if (pending >= 8) {
        pending -= 8;
        uint32_t shifted = accumulator >> pending;
        char byte = static_cast<char>(shifted & 0xFF);
        output[out++] = kTextBytes && byte == 0 ? ' ' : byte;
        if (shifted == 0) *discardBlocks = true;
      }
      ++i;
    } else if (v == BASE64_SKIP) {
      bool stop = s[i] == '\n' && BlankLineFollows(s, i, length);
      ++i;
      if (stop) break;
    } else {
      ++i;
      break;
    }
  }
  output[out] = 0;
  *consumed += i;
  *produced += out;
}

// Words that steer the dropping of bodies in the text conversion.
constexpr int WORD_NEXT = 1, WORD_CRYPTO = 2, WORD_IMAGE = 4;
constexpr const char* MARKER_WORDS[3] = {"next", "crypto", "image"};

struct MarkerFinder {
  unsigned char fold[256];
  unsigned char firstOf[256];  // bit set of the words whose first letter folds like the byte

  explicit MarkerFinder(const CaseFoldTable& table) {
    std::memcpy(fold, table.lower, sizeof fold);
    for (int b = 0; b < 256; ++b) {
      firstOf[b] = 0;
      for (int w = 0; w < 3; ++w) {
        if (fold[b] == fold[static_cast<unsigned char>(MARKER_WORDS[w][0])]) firstOf[b] |= static_cast<unsigned char>(1 << w);
      }
    }
  }

  bool MatchesAt(const unsigned char* s, size_t i, size_t n, const char* word) const {
    for (size_t k = 0; word[k]; ++k) {
      if (i + k >= n || fold[s[i + k]] != fold[static_cast<unsigned char>(word[k])]) return false;
    }
    return true;
  }

  // The set of words that occur in line[0..n).
  int WordsIn(const char* line, size_t n) const {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(line);
    int found = 0;
    for (size_t i = 0; i < n; ++i) {
      unsigned char candidates = firstOf[s[i]];
      if (!candidates) continue;
      for (int w = 0; w < 3; ++w) {
        if ((candidates & (1 << w)) && !(found & (1 << w)) && MatchesAt(s, i, n, MARKER_WORDS[w])) found |= 1 << w;
      }
      if (found == (WORD_NEXT | WORD_CRYPTO | WORD_IMAGE)) break;
    }
    return found;
  }
};

// A line (from its start up to its LF, n characters, CR counted) is decoded when it has at least
// 4 characters, does not start with CR or LF, and every character before its first CR or LF
// passes IsBase64Char (on the last line, without LF, every character).
bool IsBase64Line(const char* line, size_t n, bool hasLf) {
  if (n < 4 || line[0] == '\r') return false;
  for (size_t k = 0; k < n; ++k) {
    if (line[k] == '\r' && hasLf) return true;
    if (!IsBase64Char(line[k])) return false;
  }
  return true;
}

}  // namespace

int32_t Base64Value(unsigned char c) { return BASE64_VALUES[c]; }

bool IsBase64Char(char c) {
  return BASE64_VALUES[static_cast<unsigned char>(c)] >= 0 || c == '=';
}

int DecodeBase64Block(const char* text, size_t length, char* output, size_t* consumed,
                      size_t* produced, bool* discardBlocks) {
  DecodeBlock<false>(text, length, output, consumed, produced, discardBlocks);
  return 1;
}

size_t DecodeBase64FileBytes(const char* text, size_t length, char* output) {
  size_t consumed = 0, produced = 0;
  bool discard = false;
  DecodeBase64Block(text, length, output, &consumed, &produced, &discard);
  return produced;
}

size_t DecodeBase64Text(const char* source, size_t length, char* output,
                        const CaseFoldTable& fold) {
  MarkerFinder markers(fold);
  bool discardBlocks = false;
  size_t read = 0, write = 0;
  while (read < length) {
    const void* hit = std::memchr(source + read, '\n', length - read);
    bool hasLf = hit != nullptr;
    size_t lineEnd = hasLf ? static_cast<size_t>(static_cast<const char*>(hit) - source) : length;
    size_t n = lineEnd - read;
    int words = markers.WordsIn(source + read, n);
    if (words & WORD_NEXT) discardBlocks = false;
    if (words & (WORD_CRYPTO | WORD_IMAGE)) discardBlocks = true;
    if (n > LINE_BUFFER_SIZE || !IsBase64Line(source + read, n, hasLf)) {
      size_t copied = n + (hasLf ? 1 : 0);
      std::memmove(output + write, source + read, copied);
      write += copied;
      read += copied;
      continue;
    }
    size_t consumed = 0, produced = 0;
    if (discardBlocks) {
      consumed = MeasureBase64Block(source + read, length - read);
    } else {
      DecodeBlock<true>(source + read, length - read, output + write, &consumed, &produced,
                        &discardBlocks);
    }
    if (consumed % 2 == 1 && consumed > 1) --consumed;
    read += consumed;
    if (!discardBlocks) {
      write += produced;
    }
  }
  output[write] = 0;
  return write;
}

}  // namespace vorna

#include "core/tools/hex_decode.h"

#include <array>
#include <cstring>

#include "core/tools/line_buffer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorna {
namespace {

constexpr std::array<int8_t, 256> MakeHexTable() {
  std::array<int8_t, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = -1;
  for (int k = 0; k < 10; ++k) table['0' + k] = static_cast<int8_t>(k);
  for (int k = 0; k < 6; ++k) {
    table['A' + k] = static_cast<int8_t>(10 + k);
    table['a' + k] = static_cast<int8_t>(10 + k);
  }
  return table;
}

constexpr std::array<int8_t, 256> HEX_VALUES = MakeHexTable();

inline int HexDigitValue(char c) { return HEX_VALUES[static_cast<unsigned char>(c)]; }

// True when both characters are hexadecimal digits.
inline bool IsHexPair(char high, char low) { return (HexDigitValue(high) | HexDigitValue(low)) >= 0; }

// A decoded byte as it goes back into the text: a zero byte becomes a blank.
char TextByte(unsigned char value) { return value ? static_cast<char>(value) : ' '; }

// Moves the characters from text[read] up to the next `mark` (or the end) down to text[write],
// advancing write by as many; returns the index of the mark, or length when there is none.
size_t MoveToMark(char* text, size_t& write, size_t read, size_t length, char mark) {
  if (write == read) {  // nothing decoded yet: the text stays where it is
    const void* hit = std::memchr(text + read, mark, length - read);
    write = hit ? static_cast<size_t>(static_cast<const char*>(hit) - text) : length;
    return write;
  }
#if defined(__SSE2__)
  // Once the text has shrunk by 16 bytes or more, whole blocks can be stored at the write
  // position: what they put beyond the copied characters lies before the read position and is
  // overwritten by the output that follows.
  const __m128i marks = _mm_set1_epi8(mark);
  while (read - write >= 16 && read + 16 <= length) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + read));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(text + write), block);
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, marks)));
    if (mask) {
      size_t k = static_cast<size_t>(__builtin_ctz(mask));
      write += k;
      return read + k;
    }
    write += 16;
    read += 16;
  }
#endif
  const void* hit = std::memchr(text + read, mark, length - read);
  size_t end = hit ? static_cast<size_t>(static_cast<const char*>(hit) - text) : length;
  std::memmove(text + write, text + read, end - read);
  write += end - read;
  return end;
}

}  // namespace

bool IsHexDigit(char c) { return HexDigitValue(c) >= 0; }

unsigned char HexPairValue(char high, char low) {
  return static_cast<unsigned char>((HexDigitValue(high) * 16 + HexDigitValue(low)) & 0xFF);
}

size_t PercentDecode(char* text, size_t length) {
  // Collapsing "%25" again and again from the start of the text only ever strips "25" pairs that
  // directly follow a "%" (a removal cannot create an occurrence before the "%" it touched), so
  // every "%" simply swallows all the "25" pairs behind it. The digits that then follow are
  // original characters and cannot be part of another collapse, so both steps fit in one pass.
  size_t read = 0, write = 0;
  while (read < length) {
    read = MoveToMark(text, write, read, length, '%');
    if (read >= length) break;
    ++read;
    while (read + 1 < length && std::memcmp(text + read, "25", 2) == 0) read += 2;
    if (read + 1 < length && IsHexPair(text[read], text[read + 1])) {
      text[write++] = TextByte(HexPairValue(text[read], text[read + 1]));
      read += 2;
    } else {
      text[write++] = '%';
    }
  }
  text[write] = 0;
  return write;
}

size_t ScriptHexDecode(char* text, size_t length) {
  size_t read = 0, write = 0;
  while (read < length) {
    read = MoveToMark(text, write, read, length, '\\');
    if (read >= length) break;
    if (read + 5 < length && (text[read + 1] == 'u' || text[read + 1] == 'U') &&
        text[read + 2] == '0' && text[read + 3] == '0' && IsHexPair(text[read + 4], text[read + 5])) {
      text[write++] = TextByte(HexPairValue(text[read + 4], text[read + 5]));
      read += 6;
    } else {
      text[write++] = '\\';
      ++read;
    }
  }
  text[write] = 0;
  return write;
}

void Rot13Text(char* text, size_t length) {
  size_t i = 0;
#if defined(__SSE2__)
  // Per byte: x = (c | 0x20) - 'a' is below 26 for letters; add 13 below 13, subtract 13 above.
  // Unsigned comparisons by flipping the sign bit.
  const __m128i caseBit = _mm_set1_epi8(0x20);
  const __m128i lowerA = _mm_set1_epi8('a');
  const __m128i signBit = _mm_set1_epi8(-128);
  const __m128i letters = _mm_set1_epi8(-128 + 26);
  const __m128i firstHalf = _mm_set1_epi8(-128 + 13);
  const __m128i plus13 = _mm_set1_epi8(13);
  const __m128i minus13 = _mm_set1_epi8(-13);
  for (; i + 16 <= length; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    __m128i x = _mm_xor_si128(_mm_sub_epi8(_mm_or_si128(v, caseBit), lowerA), signBit);
    __m128i isLetter = _mm_cmplt_epi8(x, letters);
    __m128i low = _mm_cmplt_epi8(x, firstHalf);
    __m128i delta = _mm_or_si128(_mm_and_si128(low, plus13), _mm_andnot_si128(low, minus13));
    v = _mm_add_epi8(v, _mm_and_si128(delta, isLetter));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(text + i), v);
  }
#endif
  for (; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    unsigned int x = static_cast<unsigned int>((c | 0x20) - 'a');
    if (x < 26) text[i] = static_cast<char>(x < 13 ? c + 13 : c - 13);
  }
}

int32_t FindHttpLink(const char* line, size_t length) {
  size_t n = length < LINE_BUFFER_SIZE - 1 ? length : LINE_BUFFER_SIZE - 1;
  if (n < 4) return -1;
  for (size_t p = 3; p + 4 <= n; ++p) {
    if (line[p] == 'h' && std::memcmp(line + p, "http", 4) == 0) return static_cast<int32_t>(p);
  }
  return -1;
}

bool Rot13Changes(const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    unsigned char lower = static_cast<unsigned char>(text[i] | 0x20);
    if (lower >= 'a' && lower <= 'z') return true;
  }
  return false;
}

}  // namespace vorna

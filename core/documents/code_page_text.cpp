/*
 * Converts between a single-byte code page and UTF-8 or UTF-16 through a SingleByteCodePage
 * holding each byte's character and UTF-8 form and a 65536-entry reverse map. DecodeToCodePage
 * skips the signature and takes the UTF-8 or UTF-16 path; EncodeFromCodePage writes the signature,
 * then copies, widens to UTF-16 or expands to UTF-8, the last in 16-byte SSE2 blocks when the
 * processor has them.
 */
#include "core/documents/code_page_text.h"

#include <cstring>

#include "core/documents/utf8_sequence.h"

namespace vorna {

SingleByteCodePage::SingleByteCodePage() : bytes_(0x10000, -1) {
  for (unsigned b = 0; b < 256; ++b) {
    characters_[b] = 0;
    // Bytes 128 to 255 read as U+FFFD and stay out of the reverse map until SetByte gives them a
    // character.
    SetByte(static_cast<unsigned char>(b), static_cast<char16_t>(b < 0x80 ? b : 0xFFFD), b < 0x80);
  }
}

void SingleByteCodePage::SetByte(unsigned char byte, char16_t character, bool roundTrips) {
  characters_[byte] = character;
  char utf8[4];
  utf8Length_[byte] = static_cast<unsigned char>(EncodeUtf8(character, utf8));
  // A BMP character needs at most 3 UTF-8 bytes, so the 3 copied bytes always hold it.
  std::memcpy(utf8_[byte], utf8, 3);
  // When two bytes claim the same character, the later call owns the reverse entry.
  if (roundTrips) bytes_[character] = byte;
}

namespace {

bool Utf8ToCodePage(const unsigned char* bytes, size_t length, const SingleByteCodePage& page, char* out,
                    size_t* written) {
  size_t i = 0, j = 0;
  while (i < length) {
    CopyAscii(bytes, &i, length, out, &j);
    if (i >= length) break;
    uint32_t code;
    size_t n = DecodeUtf8Sequence(bytes + i, length - i, &code);
    // A zero sequence length or a character without a byte stops the conversion; the caller then
    // drops the partial output.
    int byte = n ? page.ByteOf(code) : -1;
    if (byte < 0) return false;
    out[j++] = static_cast<char>(byte);
    i += n;
  }
  *written = j;
  return true;
}

bool Utf16ToCodePage(const unsigned char* bytes, size_t length, bool bigEndian, const SingleByteCodePage& page,
                     char* out, size_t* written) {
  bool faithful = true;
  size_t count = length / 2, j = 0;
  auto unit = [&](size_t i) -> unsigned {
    unsigned first = bytes[2 * i], second = bytes[2 * i + 1];
    // Example: bytes 41 00 read as 0x0041 little-endian and 0x4100 big-endian.
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
  };
  for (size_t i = 0; i < count; ++i) {
    unsigned u = unit(i);
    int byte = page.ByteOf(u);
    if (u >= 0xD800 && u <= 0xDFFF) {
      // A pair is one character, which no single byte holds; a lone surrogate is none.
      if (u <= 0xDBFF && i + 1 < count && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) ++i;
      byte = -1;
    }
    if (byte < 0) {
      faithful = false;
      byte = '?';
    }
    out[j++] = static_cast<char>(byte);
  }
  // The odd last byte adds one '?', so out never gets more than length bytes.
  if (length % 2) {
    faithful = false;
    out[j++] = '?';
  }
  *written = j;
  return faithful;
}

// Code-page text to UTF-8 from bytes[i] on: ASCII is copied as it is, every other byte becomes
// its character's UTF-8. out has 3 bytes for each byte still to come.
size_t CodePageToUtf8(const unsigned char* bytes, size_t i, size_t length, const SingleByteCodePage& page, char* out) {
  size_t j = 0;
  while (i < length) {
    CopyAscii(bytes, &i, length, out, &j);
    if (i >= length) break;
    j += page.WriteUtf8(bytes[i++], out + j);
  }
  return j;
}

#if defined(VORNA_SSE2_BLOCKS)
// The same, 16 bytes at a time while 16 remain: the save of a large text runs through here.
VORNA_SSE2_TARGET size_t CodePageToUtf8Blocks(const unsigned char* bytes, size_t length,
                                              const SingleByteCodePage& page, char* out) {
  size_t i = 0, j = 0;
  while (i + 16 <= length) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), block);
    int high = _mm_movemask_epi8(block);
    if (!high) {
      i += 16;
      j += 16;
      continue;
    }
    // Example: bytes 0 to 4 ASCII and byte 5 0xE9 give a lowest set mask bit of 5; the five stored
    // bytes are kept and byte 5's UTF-8 overwrites the rest of the stored block.
    size_t ascii = static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(high)));
    i += ascii;
    j += ascii;
    j += page.WriteUtf8(bytes[i++], out + j);
  }
  // The last fewer than 16 bytes go byte by byte.
  return j + CodePageToUtf8(bytes, i, length, page, out + j);
}
#endif

}  // namespace

DecodedText DecodeToCodePage(const char* text, size_t length, TextEncoding encoding, const SingleByteCodePage& page,
                             char* out) {
  DecodedText result;
  if (encoding == TextEncoding::Ansi) return result;
  size_t skip = SignatureLength(encoding);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text) + skip;
  length -= skip;
  if (IsUtf16(encoding)) {
    result.faithful = Utf16ToCodePage(bytes, length, encoding == TextEncoding::Utf16Be, page, out, &result.length);
    result.converted = true;
  } else {
    result.converted = Utf8ToCodePage(bytes, length, page, out, &result.length);
    // A failed UTF-8 conversion leaves out as an empty string.
    if (!result.converted) result.length = 0;
  }
  out[result.length] = 0;
  return result;
}

size_t EncodedBound(size_t length, TextEncoding encoding) {
  size_t perByte = encoding == TextEncoding::Ansi ? 1 : IsUtf16(encoding) ? 2 : 3;
  return SignatureLength(encoding) + perByte * length;
}

size_t EncodeFromCodePage(const char* text, size_t length, TextEncoding encoding, const SingleByteCodePage& page,
                          char* out) {
  size_t j = SignatureLength(encoding);
  std::memcpy(out, EncodingSignature(encoding), j);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  if (encoding == TextEncoding::Ansi) {
    std::memcpy(out + j, text, length);
    return j + length;
  }
  if (IsUtf16(encoding)) {
    bool big = encoding == TextEncoding::Utf16Be;
    for (size_t i = 0; i < length; ++i) {
      char16_t c = page.Character(bytes[i]);
      // Example: 'A' gives 00 41 big-endian and 41 00 little-endian.
      out[j++] = static_cast<char>(big ? c >> 8 : c & 0xFF);
      out[j++] = static_cast<char>(big ? c & 0xFF : c >> 8);
    }
    return j;
  }
#if defined(VORNA_SSE2_BLOCKS)
  if (ProcessorHasSse2()) return j + CodePageToUtf8Blocks(bytes, length, page, out + j);
#endif
  return j + CodePageToUtf8(bytes, 0, length, page, out + j);
}

}  // namespace vorna

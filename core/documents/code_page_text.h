// Text in a single-byte code page (the system's ANSI code page) and its Unicode forms: a file in
// UTF-8 or UTF-16 converted to the code page when it is read, and back when it is written.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/documents/text_encoding.h"

namespace vorna {

// The characters of a single-byte code page: each byte's character, and for each character of
// the Basic Multilingual Plane the byte it comes back from, where the round trip holds. Bytes
// 0..127 are ASCII in every such code page and are filled in from the start.
class SingleByteCodePage {
 public:
  SingleByteCodePage();
  // `roundTrips`: the character converts back to this very byte (no best fit, no default).
  void SetByte(unsigned char byte, char16_t character, bool roundTrips);
  char16_t Character(unsigned char byte) const { return characters_[byte]; }
  // The byte's character in UTF-8 (1 to 3 bytes), written to out; returns its length.
  size_t WriteUtf8(unsigned char byte, char* out) const {
    std::memcpy(out, utf8_[byte], 3);
    return utf8Length_[byte];
  }
  // The byte of a character, or -1 when the character has none.
  int ByteOf(uint32_t code) const { return code < 0x10000 ? bytes_[code] : -1; }

 private:
  char16_t characters_[256];
  char utf8_[256][3];
  unsigned char utf8Length_[256];
  std::vector<int16_t> bytes_;
};

// What became of a file's bytes on the way to the code page.
struct DecodedText {
  bool converted = false;  // false: the bytes stay as they are (ANSI, or UTF-8 that does not fit)
  bool faithful = true;    // every character came across, so saving gives the file back
  size_t length = 0;       // length of the converted text
};

// Converts file bytes in `encoding` (as DetectEncoding found it) into `out`, which holds
// length + 1 bytes, without the signature:
// - Ansi: nothing is converted;
// - UTF-8 with or without signature: converted only when every character has its byte;
//   otherwise nothing is converted (the file is shown as its bytes);
// - UTF-16: always converted; a character without a byte, an unpaired surrogate and an odd last
//   byte each become '?', and the text is then not faithful.
DecodedText DecodeToCodePage(const char* bytes, size_t length, TextEncoding encoding,
                             const SingleByteCodePage& page, char* out);

// The most bytes EncodeFromCodePage writes for `length` bytes of text.
size_t EncodedBound(size_t length, TextEncoding encoding);

// Writes code-page text in `encoding`, signature first when the encoding has one. Returns the
// number of bytes written to `out`, which holds EncodedBound(length, encoding) bytes.
size_t EncodeFromCodePage(const char* text, size_t length, TextEncoding encoding,
                          const SingleByteCodePage& page, char* out);

}  // namespace vorna

/*
 * Recognises a text's encoding from its bytes, reports signatures and labels, and converts between
 * UTF-8, UTF-16 code units and UTF-16 file bytes in either byte order. UTF-8 decoding goes through
 * DecodeUtf8Sequence, so detection and conversion accept the same sequences. A load detects first,
 * strips SignatureLength bytes, then converts.
 */
#include "core/documents/text_encoding.h"

#include <cstdint>
#include <cstring>

#include "core/documents/utf8_sequence.h"

namespace vorna {

const char* EncodingSignature(TextEncoding encoding) {
  switch (encoding) {
    // None of these signatures holds a NUL, so strlen gives their full length.
    case TextEncoding::Utf8Signature: return "\xEF\xBB\xBF";
    case TextEncoding::Utf16Le: return "\xFF\xFE";
    case TextEncoding::Utf16Be: return "\xFE\xFF";
    default: return "";
  }
}

size_t SignatureLength(TextEncoding encoding) { return std::strlen(EncodingSignature(encoding)); }

bool IsUtf16(TextEncoding encoding) {
  return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

bool EndsInsideCharacter(const char* last, size_t count, uint64_t fileSize, TextEncoding encoding) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(last);
  if (IsUtf16(encoding)) {
    if (fileSize < SignatureLength(encoding)) return false;
    // An odd number of bytes after the signature leaves half a code unit at the end.
    if ((fileSize - SignatureLength(encoding)) % 2) return true;
    if (fileSize - SignatureLength(encoding) < 2 || count < 2) return false;
    bool bigEndian = encoding == TextEncoding::Utf16Be;
    // Little endian puts the high byte second: bytes 3D D8 give unit 0xD83D, a high surrogate, so
    // a pair is still expected.
    unsigned unit = bigEndian ? bytes[count - 2] << 8 | bytes[count - 1] : bytes[count - 1] << 8 | bytes[count - 2];
    return unit >= 0xD800 && unit <= 0xDBFF;
  }
  // What remains here is Utf8 or Utf8Signature.
  if (encoding == TextEncoding::Ansi) return false;
  // The last byte that is not a continuation byte, and how many follow it.
  size_t following = 0;
  while (following < count && following < 3 && (bytes[count - 1 - following] & 0xC0) == 0x80) ++following;
  // Nothing but continuation bytes were seen, so no lead byte is in view to judge by.
  if (following == count) return false;
  unsigned lead = bytes[count - 1 - following];
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // Example: last bytes E2 82 give following = 1 and length 3, and 2 < 3 means the sequence is cut
  // short.
  return following + 1 < length;
}

const char* EncodingLabel(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf8Signature: return "UTF-8 Sig";
    case TextEncoding::Utf16Le: return "UTF-16 LE";
    case TextEncoding::Utf16Be: return "UTF-16 BE";
    default: return "ANSI";
  }
}

TextEncoding DetectEncoding(const char* text, size_t length) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  // Signatures are tested before any content, so their bytes never count toward UTF-8 validity.
  if (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return TextEncoding::Utf8Signature;
  if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return TextEncoding::Utf16Le;
  if (length >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return TextEncoding::Utf16Be;
  bool multiByte = false;
  size_t i = 0;
  while (i < length) {
    i = SkipAscii(bytes, i, length);
    if (i >= length) break;
    uint32_t code;
    size_t n = DecodeUtf8Sequence(bytes + i, length - i, &code);
    // A single invalid sequence makes the whole text Ansi; the rest is not read.
    if (n == 0) return TextEncoding::Ansi;
    multiByte = true;
    i += n;
  }
  // Pure ASCII is Ansi, as it reads the same either way.
  return multiByte ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

size_t Utf8ToUtf16(const char* text, size_t length, char16_t* units) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  size_t i = 0, j = 0;
  while (i < length) {
    if (bytes[i] < 0x80) {
      // Bytes below 0x80 map to one unit each, which keeps the output within `length` units.
      units[j++] = bytes[i++];
      continue;
    }
    uint32_t code;
    size_t n = DecodeUtf8Sequence(bytes + i, length - i, &code);
    if (n == 0) return static_cast<size_t>(-1);
    i += n;
    if (code >= 0x10000) {
      // Example: U+1F600 minus 0x10000 is 0xF600; its top 10 bits give 0xD83D and its low 10 bits
      // 0xDE00.
      code -= 0x10000;
      units[j++] = static_cast<char16_t>(0xD800 + (code >> 10));
      units[j++] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      units[j++] = static_cast<char16_t>(code);
    }
  }
  return j;
}

size_t Utf16ToUtf8(const char16_t* units, size_t count, char* out) {
  size_t j = 0;
  for (size_t i = 0; i < count; ++i) {
    uint32_t code = units[i];
    if (code >= 0xD800 && code <= 0xDFFF) {
      // Only a high surrogate followed by a low one forms a pair; it is then written as one 4-byte
      // sequence, 2 bytes per unit.
      if (code <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
        code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
        ++i;
      } else {
        code = '?';
      }
    }
    j += EncodeUtf8(code, out + j);
  }
  return j;
}

void Utf16BytesToUnits(const char* text, size_t length, bool bigEndian, char16_t* units) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  // Dividing by 2 drops an odd last byte.
  size_t count = length / 2;
  for (size_t i = 0; i < count; ++i) {
    unsigned first = bytes[2 * i], second = bytes[2 * i + 1];
    units[i] = static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
  }
}

void Utf16UnitsToBytes(const char16_t* units, size_t count, bool bigEndian, char* bytes) {
  for (size_t i = 0; i < count; ++i) {
    char low = static_cast<char>(units[i] & 0xFF), high = static_cast<char>(units[i] >> 8);
    bytes[2 * i] = bigEndian ? high : low;
    bytes[2 * i + 1] = bigEndian ? low : high;
  }
}

size_t ReplaceSurrogates(char16_t* units, size_t count, bool* replaced) {
  *replaced = false;
  size_t j = 0;
  for (size_t i = 0; i < count; ++i) {
    char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDFFF) {
      // A pair consumes both of its units but leaves one '?'.
      if (u <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) ++i;
      u = '?';
      *replaced = true;
    }
    // j never runs ahead of i, so compacting in place overwrites only units already read.
    units[j++] = u;
  }
  return j;
}

}  // namespace vorna

#pragma once
#include <cstddef>
#include <cstdint>

namespace vorna {

// The in-place decoders of the Decode menu. Each works on text[0..length) (the text of the edit
// view: single-byte characters, no zero bytes), never lengthens it, writes a terminating zero
// after the result and returns the new length. Capacity needed: length + 1 bytes.
//
// A decoded zero byte is written as a blank: the edit view cannot hold a zero byte, and cutting
// the text there would lose everything after it (the loader turns NUL bytes into blanks too).

// True for "0".."9", "A".."F", "a".."f".
bool IsHexDigit(char c);

// 16 * value(high) + value(low), kept to 8 bits. Both must be hexadecimal digits.
unsigned char HexPairValue(char high, char low);

// Percent-hex decoding: every "%25" collapses to "%" as long as one is left (so "%2525" becomes
// "%"), then each "%" followed by two hexadecimal digits becomes the byte they give; a decoded
// byte is not looked at again, every other character stays. One pass over the text.
size_t PercentDecode(char* text, size_t length);

// Script-hex decoding: "\u00" (the "u" in either case) followed by two hexadecimal digits
// becomes the byte they give; every other character stays.
size_t ScriptHexDecode(char* text, size_t length);

// ROT13 of "A".."Z" and "a".."z"; every other byte stays. Length unchanged (no terminator written).
void Rot13Text(char* text, size_t length);

// True when ROT13 changes text[0..length): it holds a letter "A".."Z" or "a".."z".
bool Rot13Changes(const char* text, size_t length);

// The link search after percent-hex decoding: looks at the first LINE_BUFFER_SIZE - 1 characters
// of a line (line[0..length), without its line break) and, when there are at least 4 of them,
// returns the offset of the first "http" (exact case) that starts at offset 3 or later;
// -1 when there is none.
int32_t FindHttpLink(const char* line, size_t length);

}  // namespace vorna

#pragma once
#include <cstddef>
#include <cstdint>

#include "core/common/case_fold.h"
#include "core/tools/line_buffer.h"

namespace vorna {

// Value of a byte in a Base64 block: 0..63 for the alphabet, BASE64_SKIP for tab, LF, CR and
// blank, BASE64_STOP for every other byte ("=" included).
constexpr int32_t BASE64_SKIP = -1;
constexpr int32_t BASE64_STOP = -2;
int32_t Base64Value(unsigned char c);

// True for "A".."Z", "a".."z", "0".."9", "+", "/" and "=".
bool IsBase64Char(char c);

// Bytes an output of DecodeBase64Block over `length` characters needs, terminator included
// (never more than length + 1).
constexpr size_t Base64BlockCapacity(size_t length) { return length / 4 * 3 + (length % 4) * 3 / 4 + 1; }

// Decodes one block from text[0]; text[0..length) is the rest of the text, and its end counts as
// a terminating zero. The block stops at the end, at a byte whose value is BASE64_STOP, or at an
// LF followed by LF or CR (a blank line); tab, blank, CR and other LF are skipped. Leftover bits
// are dropped. Writes the decoded bytes (zero bytes as they are) and a terminating zero to
// `output` (capacity: Base64BlockCapacity(length)). Adds the characters consumed, counting the
// one at which the block stopped (the end counts as one), to *consumed and the bytes produced
// to *produced. Sets *discardBlocks when a byte is written while the 32-bit accumulator, shifted
// down to that byte, is 0 (a zero byte at the start of a block or after three zero bytes).
// Returns 1.
int DecodeBase64Block(const char* text, size_t length, char* output, size_t* consumed,
                      size_t* produced, bool* discardBlocks);

// Base64 to file: decodes the one block at the start of text[0..length) and returns the number
// of bytes written to `output`, zero bytes included (capacity: Base64BlockCapacity(length),
// which length + 1 always covers; a terminating zero follows the bytes).
size_t DecodeBase64FileBytes(const char* text, size_t length, char* output);

// Base64 to text, for mail sources: walks source[0..length) line by line, copies the lines that
// are not Base64, replaces each Base64 body by its decoded bytes and leaves out bodies after a
// line with "image" or "crypto" (until a line with "next"; the words are compared without regard
// to case through `fold`, the table of the case-insensitive search) and bodies whose decoded
// bytes start with a zero byte. Decoded zero bytes become blanks, so the text goes on after them.
// A line longer than LINE_BUFFER_SIZE characters (its CR counted) is copied unchanged, its words
// counting as those of any line, and the conversion goes on. Writes the result and a
// terminating zero to `output` (capacity: length + 1; the result is never longer than the
// source) and returns the result's length.
size_t DecodeBase64Text(const char* source, size_t length, char* output,
                        const CaseFoldTable& fold);

}  // namespace vorna

#pragma once
#include <cstddef>

namespace vorna {

// Removes e-mail quote marks: a line of text[0..length) whose first character is quoteChar loses
// its leading run of quoteChar and blanks, up to (not including) a blank that directly follows a
// blank; other lines and all line ends stay. Writes the result and a terminating zero to `output`
// and returns its length. Capacity needed: length + 1 bytes.
size_t RemoveQuoteChars(const char* text, size_t length, char quoteChar, char* output);

}  // namespace vorna

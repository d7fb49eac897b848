/*
 * Strips leading quote marks line by line, copying each line and its LF from text into the
 * separate output buffer once any quote prefix is skipped.
 */
#include "core/tools/quote_chars.h"

#include <cstring>

namespace vorna {

size_t RemoveQuoteChars(const char* text, size_t length, char quoteChar, char* output) {
  size_t read = 0, write = 0;
  while (read < length) {
    const void* hit = std::memchr(text + read, '\n', length - read);
    size_t lineEnd = hit ? static_cast<size_t>(static_cast<const char*>(hit) - text) : length;
    size_t start = read;
    if (start < lineEnd && text[start] == quoteChar) {
      while (start < lineEnd && (text[start] == quoteChar || text[start] == ' ')) {
        // A second blank in a row stops the skip and is kept, so ">  x" becomes " x".
        if (text[start] == ' ' && start > read && text[start - 1] == ' ') break;
        ++start;
      }
    }
    size_t copied = lineEnd - start + (hit ? 1 : 0);
    std::memcpy(output + write, text + start, copied);
    write += copied;
    // Without a final LF, read passes length and ends the loop.
    read = lineEnd + 1;
  }
  output[write] = 0;
  return write;
}

}  // namespace vorna

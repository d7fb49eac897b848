/*
 * Checks RemoveQuoteChars, which removes the quote characters that start each line, against a
 * table of inputs. Unquote gives it a buffer one byte longer than the input and checks both the
 * returned length and the zero after it.
 */
#include "core/tools/quote_chars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorna {
namespace {

std::string Unquote(const std::string& input, char quoteChar = '>') {
  // Filling with '#' means the zero checked after the result must have come from RemoveQuoteChars
  // and was not already there; the extra byte gives room for it when nothing is removed.
  std::vector<char> output(input.size() + 1, '#');
  size_t length = RemoveQuoteChars(input.data(), input.size(), quoteChar, output.data());
  EXPECT_EQ(output[length], 0);
  return std::string(output.data(), length);
}

TEST(RemoveQuoteCharsTest, Cases) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"> > quoted", "quoted"},
      {">>  two blanks", " two blanks"},
      {" > x", " > x"},
      {"a>b", "a>b"},
      {"", ""},
      {">", ""},
      {"> a > b", "a > b"},
      // Line ends stay as they were; only the first character of each line decides.
      {"> one\r\n>> two\r\nthree\r\n\r\n> four", "one\r\ntwo\r\nthree\r\n\r\nfour"},
      {"> one\n\n> two\n", "one\n\ntwo\n"},
      {">\r\n", "\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Unquote(c.input), c.expected) << c.input;
}

TEST(RemoveQuoteCharsTest, OtherQuoteCharacters) {
  EXPECT_EQ(Unquote("| | text\r\n> kept", '|'), "text\r\n> kept");
  EXPECT_EQ(Unquote("  two\r\n one", ' '), " two\r\none");
}

}  // namespace
}  // namespace vorna

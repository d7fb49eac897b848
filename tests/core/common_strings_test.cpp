/*
 * Tests CopyBounded, which copies into a buffer of a given size, keeps at most size - 1 characters
 * plus a terminator and returns whether all fit, and CompareNoCaseAscii, which ignores case only
 * for ASCII letters.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "core/common/strings.h"

namespace vorna {
namespace {

TEST(CopyBounded, CutsAtTheBufferAndSaysSo) {
  struct Case {
    const char* source;
    size_t size;
    const char* expected;
    bool fits;
  } cases[] = {
      {"abc", 8, "abc", true},
      {"abcdefg", 8, "abcdefg", true},
      {"abcdefgh", 8, "abcdefg", false},
      {"abcdefghijk", 4, "abc", false},
      {"", 1, "", true},
      {"x", 1, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Filled with '#' so that only a terminator the copy writes can end the string.
    std::vector<char> out(c.size, '#');
    EXPECT_EQ(CopyBounded(out.data(), c.size, c.source), c.fits);
    EXPECT_STREQ(out.data(), c.expected);
  }
  char untouched[2] = "u";
  // With size 0 nothing is written, not even a terminator.
  EXPECT_FALSE(CopyBounded(untouched, 0, "abc"));
  EXPECT_STREQ(untouched, "u");
}

TEST(CompareNoCaseAscii, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(CompareNoCaseAscii("C:\\Prog\\VORNA.INI", "c:\\prog\\vorna.ini"), 0);
  EXPECT_LT(CompareNoCaseAscii("abc", "ABD"), 0);
  EXPECT_GT(CompareNoCaseAscii("abcd", "ABC"), 0);
  EXPECT_NE(CompareNoCaseAscii("\xC4", "\xE4"), 0);  // no locale folding of high bytes
  // '[' and '{' differ by 32 like a letter pair, but are not letters.
  EXPECT_NE(CompareNoCaseAscii("[", "{"), 0);
}

}  // namespace
}  // namespace vorna

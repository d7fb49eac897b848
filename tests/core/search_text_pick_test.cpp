/*
 * Checks the helpers that choose the text to search for from the caret's line. PickSelectionLength
 * turns a selection's start and end into a length. PickLineLengthAllowed decides whether a line
 * without a selection may be used. PickSearchText returns found, start and length of the chosen
 * text. The tests pin these limits: a kept selection of up to 64 characters, a line of 3 to 512
 * characters, and a word of 2 to 84 letters or digits that an accented letter or an underscore
 * ends. The last test feeds PickSelectionLength's result into PickSearchText, as a caller would,
 * to show what happens when a selection is too long.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/search/search_text_pick.h"

namespace vorna {
namespace {

// Marks a case in which nothing must be found. The loop compares expected to it by pointer, so
// only this null pointer means none.
const char* const NONE = nullptr;

TEST(PickSelectionLengthTest, Cases) {
  struct Case {
    int32_t start, end, expected;
  };
  // The length is end minus start when it lies in 1..64 and 0 otherwise. So 10..12 gives 2 and
  // 0..64 gives 64, while 0..65 and 3..68 (both 65 characters) give 0, as do an empty range and a
  // reversed one.
  const Case cases[] = {{5, 5, 0}, {5, 4, 0}, {10, 12, 2}, {0, 64, 64}, {0, 65, 0}, {3, 68, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(PickSelectionLength(c.start, c.end), c.expected) << c.start << ".." << c.end;
}

TEST(PickLineLengthAllowedTest, Cases) {
  // Without a selection the line must hold 3 to 512 characters: 2 and 513 fail, while 3 and 512
  // pass.
  EXPECT_FALSE(PickLineLengthAllowed(2, 0));
  EXPECT_TRUE(PickLineLengthAllowed(3, 0));
  EXPECT_TRUE(PickLineLengthAllowed(512, 0));
  EXPECT_FALSE(PickLineLengthAllowed(513, 0));
  EXPECT_TRUE(PickLineLengthAllowed(2, 2));    // with a selection the line length is not checked here
  EXPECT_TRUE(PickLineLengthAllowed(900, 5));
}

TEST(PickSearchTextTest, Cases) {
  // Parentheses bound each run with punctuation on both sides, so the whole run is the word. A run
  // of 84 is still accepted and a run of 85 is refused.
  const std::string run84(84, 'x'), run85(85, 'x');
  const std::string line84 = "(" + run84 + ")";
  const std::string line85 = "(" + run85 + ")";
  struct Case {
    const char* name;
    std::string line;
    int32_t col, selLength;
    const char* expected;
  };
  // The caret is in a word only when the character at col is a word character. Col 9 in "say hello
  // world" is the blank after hello, so the character before the caret is not used. A selection is
  // taken as it stands, blanks and punctuation included, and is cut at the line's end: col 4 with
  // length 10 in "abc def" keeps "def", while col 6 leaves a single character and so gives
  // nothing.
  const Case cases[] = {
      {"caret inside a word", "say hello world", 6, 0, "hello"},
      {"caret at a word's first letter", "say hello world", 4, 0, "hello"},
      {"caret right after a word", "say hello world", 9, 0, NONE},
      {"caret at the end of the line", "say hello world", 15, 0, NONE},
      {"one-letter word", "a b c", 2, 0, NONE},
      {"two-letter word", "ab cd", 0, 0, "ab"},
      {"digits are word characters", "x 1234 y", 3, 0, "1234"},
      {"84 letters and digits", line84, 40, 0, run84.c_str()},
      {"85 letters and digits", line85, 40, 0, NONE},
      {"an accented letter ends a word", "caf\xE9 au lait", 1, 0, "caf"},
      {"an underscore ends a word", "foo_bar", 5, 0, "bar"},
      {"caret on an underscore", "foo_bar", 3, 0, NONE},
      {"selection", "say hello world", 4, 5, "hello"},
      {"selection with blanks and punctuation", "a b; c", 0, 4, "a b;"},
      {"one-character selection", "say hello world", 4, 1, NONE},
      {"selection cut at the line's end", "abc def", 4, 10, "def"},
      {"selection of the last character only", "abc def", 6, 64, NONE},
      {"line of two characters", "ab", 0, 0, NONE},
      {"line of three characters", "abc", 1, 0, "abc"},
      {"col below 0", "say hello", -1, 0, NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SearchTextPick pick = PickSearchText(c.line.c_str(), static_cast<int32_t>(c.line.size()), c.col,
                                         c.selLength);
    if (c.expected == NONE) {
      EXPECT_FALSE(pick.found);
    } else {
      // ASSERT ends the whole test, not only this case, so substr is never run on the positions of
      // a failed pick.
      ASSERT_TRUE(pick.found);
      // start and length index into the line passed in, so the pick is checked by cutting it out
      // of c.line.
      EXPECT_EQ(c.line.substr(pick.start, pick.length), c.expected);
    }
  }
}

// The limits on the copied line and the column, on lines of 512 and 513 characters.
TEST(PickSearchTextTest, LineAndColumnLimits) {
  std::string line(513, ' ');
  // The 513-character line is blank apart from a 12-letter word at indices 500..511.
  line.replace(500, 12, "lastwordhere");  // ends with the 512th character
  // With the caret at 505 inside the word, the line counted as 512 characters is searched.
  // Counting one more blank refuses the line outright, although the word itself is unchanged.
  EXPECT_TRUE(PickSearchText(line.c_str(), 512, 505, 0).found);
  EXPECT_FALSE(PickSearchText(line.c_str(), 513, 505, 0).found);  // n above 512
  EXPECT_FALSE(PickSearchText(line.c_str(), 512, 512, 0).found);  // caret after the last word
  std::string letters(520, 'q');
  // With a 2-character selection the column may be 510, where 510 + 2 reaches exactly 512. Column
  // 513 is refused.
  EXPECT_TRUE(PickSearchText(letters.c_str(), 512, 510, 2).found);
  EXPECT_FALSE(PickSearchText(letters.c_str(), 512, 513, 2).found);  // col above 512
  // The first byte is zero, and although n = 7 and the caret at 4 lies in "def", nothing is found.
  const char zeroFirst[] = "\0bc def";
  EXPECT_FALSE(PickSearchText(zeroFirst, 7, 4, 0).found);
}

// A selection of 65 characters counts as none: the word at the selection's start is taken.
TEST(PickSearchTextTest, OverlongSelectionFallsBackToTheWord) {
  // The line is "alpha", a blank and 70 dashes, 76 characters in all. A 65-character selection
  // from col 2 ends at 67, inside the line, but PickSelectionLength turns it into 0, so the caret
  // at 2 picks "alpha".
  std::string line = "alpha " + std::string(70, '-');
  int32_t selLength = PickSelectionLength(2, 2 + 65);
  SearchTextPick pick = PickSearchText(line.c_str(), static_cast<int32_t>(line.size()), 2, selLength);
  ASSERT_TRUE(pick.found);
  EXPECT_EQ(line.substr(pick.start, pick.length), "alpha");
  // At 64 characters the selection is kept and returned whole from col 2, even though it starts
  // mid-word and runs into the dashes.
  selLength = PickSelectionLength(2, 2 + 64);
  pick = PickSearchText(line.c_str(), static_cast<int32_t>(line.size()), 2, selLength);
  ASSERT_TRUE(pick.found);
  EXPECT_EQ(pick.length, 64);
  EXPECT_EQ(line.substr(pick.start, pick.length), line.substr(2, 64));
}

}  // namespace
}  // namespace vorna

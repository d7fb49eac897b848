/*
 * Tests InsertLineBreaks, which wraps text to a pixel width by measuring it in pieces through a
 * caller's measuring function and writing CRLF breaks into a growing buffer, and RemoveLineBreaks,
 * which joins lines in place. Measurer wraps a test Font, counts its calls and checks the size of
 * each piece. Insert runs the routine on an empty GrowBuffer, checks that the result is terminated
 * and then releases the buffer. Fixed cases pin the rules for blanks, tabs, CRs and the piece
 * limit. Random texts, fonts with and without kerning, and texts near the piece limit are compared
 * with LiteralInsert and LiteralRemove.
 */
#include "core/tools/line_breaks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/core/line_breaks_test_support.h"

namespace vorna {
namespace {

// Fills the extents through the first one beyond the limit, or all of them when `fillAll`.
struct Measurer {
  const Font& font;
  bool fillAll;
  size_t calls = 0;

  size_t operator()(const char* text, size_t count, int32_t limit, int32_t* extents) {
    ++calls;
    EXPECT_GT(count, 0u);
    EXPECT_LE(count, LINE_PIECE_LIMIT);
    return MeasureExtents(font, fillAll, text, count, limit, extents);
  }
};

std::string Insert(const std::string& text, const Font& font, int32_t widthLimit,
                   bool fillAll = false, size_t* calls = nullptr) {
  Measurer measurer{font, fillAll};
  GrowBuffer output;  // starts without storage: the routine grows it
  size_t length = 0;
  // std::ref makes the routine call this measurer, so its call count is the one read back below.
  bool done = InsertLineBreaks(text.data(), text.size(), widthLimit, std::ref(measurer), output, &length);
  EXPECT_TRUE(done);
  std::string result(output.data, length);
  // The routine must leave a terminator right after the reported length.
  EXPECT_EQ(output.data[length], 0);
  ReleaseGrowBuffer(output);
  if (calls) *calls = measurer.calls;
  return result;
}

TEST(InsertLineBreaksTest, EightPixelFontInEightyPixels) {
  const Font font = Font::Fixed(8);
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"aaa bbb ccc ddd\r\n", "aaa bbb\r\nccc ddd\r\n"},
      {"abcdefghijklmnop", "abcdefghijk\r\nlmnop"},
      {"aaaa  bbbbbbbbb", "aaaa \r\nbbbbbbbbb"},
      {"aaaaa bbbbb\r\nnext", "aaaaa bbbbb\r\nnext"},  // only the last character is too wide
      {"aaaaa bbbbb", "aaaaa\r\nbbbbb"},
      {" abcdefghijk", " abcdefghij\r\nk"},  // a blank at the start of a piece is no break point
      {"abcdefghij\r\n", "abcdefghij\r\n"},
      {"abc\tdefghij", "abc\r\ndefghij"},  // a tab is one character wide and a break point
      {"a b c d e f g h", "a b c d e\r\nf g h"},
      {"", ""},
  };
  // With a limit of 80, a break goes after the last blank or tab that fits, and a run with no
  // blank is cut inside the word.
  for (const auto& c : cases) EXPECT_EQ(Insert(c.input, font, 80), c.expected) << c.input;
}

TEST(InsertLineBreaksTest, OneMeasurementPerPiece) {
  const Font font = Font::Fixed(8);
  size_t calls = 0;
  EXPECT_EQ(Insert("aaa bbb ccc ddd\r\nshort\r\n\r\n", font, 80, false, &calls),
            "aaa bbb\r\nccc ddd\r\nshort\r\n\r\n");
  EXPECT_EQ(calls, 3u);  // "aaa bbb ccc", "ccc ddd" and "short"; the empty line needs none
}

TEST(InsertLineBreaksTest, LongRunsAreCutAtTheLimit) {
  const Font font = Font::Fixed(1);
  // With a limit no line reaches, the piece size alone cuts the 2500-character run into lines of
  // 1021, 1021 and 458 characters.
  const std::string word(2500, 'w');
  std::string expected = word.substr(0, 1021) + "\r\n" + word.substr(1021, 1021) + "\r\n" + word.substr(2042);
  EXPECT_EQ(Insert(word, font, 1000000), expected);

  // A CR joins even a full piece: a run of CRs longer than a piece stays whole up to its LF, and
  // the first other character after it ends the piece with a break.
  const std::string returns(2500, '\r');
  EXPECT_EQ(Insert(returns + "\nend", font, 1000000), returns + "\nend");
  EXPECT_EQ(LiteralInsert(returns + "\nend", font, 1000000), returns + "\nend");
  // After the CR run, x still joins the piece and the break comes before y.
  EXPECT_EQ(Insert(returns + "xy", font, 1000000), returns + "x\r\ny");
  EXPECT_EQ(LiteralInsert(returns + "xy", font, 1000000), returns + "x\r\ny");
}

TEST(InsertLineBreaksTest, ALineOfExactlyThePieceLimitThatFitsStaysWhole) {
  const Font font = Font::Fixed(1);
  // A line of exactly LINE_PIECE_LIMIT characters checks the boundary; each case is also run
  // through LiteralInsert, so both must agree.
  const std::string line(LINE_PIECE_LIMIT, 'a');
  const struct {
    std::string input;
    std::string expected;
  } cases[] = {
      {line + "\r\nnext", line + "\r\nnext"},
      {line + "\r\r\nnext", line + "\r\r\nnext"},
      {line + "\nnext", line + "\nnext"},
      {line + "\r", line + "\r"},
      {line + "\rb", line + "\rb\r\n"},            // the CR joins, the next character forces the break
      {line + "bc\r\n", line + "b\r\nc\r\n"},    // one more character than the limit
      {line.substr(1) + "\r\r\n", line.substr(1) + "\r\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Insert(c.input, font, 1000000), c.expected) << c.input.size();
    EXPECT_EQ(LiteralInsert(c.input, font, 1000000), c.expected) << c.input.size();
  }
}

TEST(InsertLineBreaksTest, GrowsTheOutputForManyBreaks) {
  const Font font = Font::Fixed(8);
  std::string text;
  for (int k = 0; k < 20000; ++k) text += "ab ";
  std::string result = Insert(text, font, 4);  // every character crosses the limit
  EXPECT_EQ(result, LiteralInsert(text, font, 4));
  // More than doubling shows the buffer grew well past its first size.
  EXPECT_GT(result.size(), 2 * text.size());
}

std::string RandomLines(std::mt19937& random, size_t maxLength) {
  // Blanks and tabs make break points; 'W', 'i', blank and 'x' form the pairs RandomFont can kern.
  static const char alphabet[] = {'a', 'b', 'W', 'i', ' ', ' ', '\t', '\r', '\n', 'x', 'y', ' '};
  std::string text(random() % (maxLength + 1), 'a');
  for (char& c : text) c = alphabet[random() % sizeof alphabet];
  // Some well-formed line ends and long runs without blanks.
  if (random() % 3 == 0) text += "\r\n";
  // A run of up to 29 z's, inserted anywhere, forces cuts inside words.
  if (random() % 5 == 0) text.insert(random() % (text.size() + 1), std::string(random() % 30, 'z'));
  return text;
}

Font RandomFont(std::mt19937& random, bool kerning) {
  Font font;
  for (int b = 0; b < 256; ++b) font.widths[b] = 1 + static_cast<int32_t>(random() % 12);
  if (kerning) {
    // The shift runs from 0 to -14 and applies only to "Wi" and " x", so those pieces measure less
    // than the sum of their widths.
    int32_t shift = -static_cast<int32_t>(random() % 15);
    font.pair = [shift](char a, char b) { return (a == 'W' && b == 'i') || (a == ' ' && b == 'x') ? shift : 0; };
  }
  return font;
}

TEST(InsertLineBreaksTest, MatchesWholePieceMeasuringOnRandomTexts) {
  std::mt19937 random(31337);
  // Negative and zero limits are included, where no character fits.
  const int32_t limits[] = {-5, 0, 7, 8, 20, 40, 80, 200};
  for (int round = 0; round < 6000; ++round) {
    Font font = RandomFont(random, round % 2 == 1);
    std::string text = RandomLines(random, 60);
    int32_t limit = limits[random() % (sizeof limits / sizeof limits[0])];
    std::string expected = LiteralInsert(text, font, limit);
    ASSERT_EQ(Insert(text, font, limit, false), expected) << round;
    // Filling every extent or only up to the first one past the limit must give the same result.
    ASSERT_EQ(Insert(text, font, limit, true), expected) << round;
  }
}

TEST(InsertLineBreaksTest, MatchesWholePieceMeasuringNearThePieceLimit) {
  std::mt19937 random(5);
  for (int round = 0; round < 60; ++round) {
    Font font = Font::Fixed(1);
    std::string text;
    // Runs of w up to 699 characters, CR runs, blanks and CRLFs put the piece boundary at many
    // positions.
    while (text.size() < 2200) {
      unsigned pick = random() % 4;
      text += pick == 0 ? std::string(random() % 700, 'w') : pick == 1 ? std::string(random() % 40, '\r')
                       : pick == 2 ? std::string(" ") : std::string("\r\n");
    }
    // Every third round uses a limit no line reaches, so only the piece size causes breaks.
    int32_t limit = (round % 3 == 0) ? 1000000 : 900 + static_cast<int32_t>(random() % 200);
    ASSERT_EQ(Insert(text, font, limit), LiteralInsert(text, font, limit)) << round;
  }
}

// ---- RemoveLineBreaks ----

std::string Remove(const std::string& input) {
  std::vector<char> buffer(input.begin(), input.end());
  // Three extra bytes fit the worst growth: "abc" becomes "abc\r\n" plus a terminator, 3 + 2 + 1
  // bytes.
  buffer.resize(input.size() + 3, '#');
  size_t length = RemoveLineBreaks(buffer.data(), input.size());
  if (input.empty()) return std::string(buffer.data(), length);
  EXPECT_EQ(buffer[length], 0);
  return std::string(buffer.data(), length);
}

TEST(RemoveLineBreaksTest, Cases) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"a\r\nb\r\n\r\nc", "a b  c\r\n"},
      {"abc\r\n\r\n", "abc \r\n"},
      {"abc", "abc\r\n"},
      {"abc\r\n", "abc\r\n"},
      {"a\nb", "a b\r\n"},
      {"a\r\r\nb", "a\r b\r\n"},  // only the CR directly before the LF goes
      {"\n", "\n"},
      {"\r\n\n", " \n"},
      {"", ""},
  };
  // Each line break except the last becomes one blank, and the last one is kept as it stands, LF
  // alone included; a text with no final break gets CRLF added.
  for (const auto& c : cases) EXPECT_EQ(Remove(c.input), c.expected) << c.input;
}

TEST(RemoveLineBreaksTest, EmptyTextIsLeftAlone) {
  char buffer[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(RemoveLineBreaks(buffer, 0), 0u);
  EXPECT_EQ(buffer[0], '#');
}

TEST(RemoveLineBreaksTest, MatchesMovingTheTextOnRandomTexts) {
  std::mt19937 random(8);
  const std::string alphabet = "ab \r\r\n\n";
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 20, 'a');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    ASSERT_EQ(Remove(text), LiteralRemove(text)) << round;
    // RemoveLineBreaksChanges must report whether the joined text differs from the input.
    ASSERT_EQ(RemoveLineBreaksChanges(text.data(), text.size()), LiteralRemove(text) != text) << round;
  }
}

}  // namespace
}  // namespace vorna

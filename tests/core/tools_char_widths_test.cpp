/*
 * Checks that a per-character width table taken from a measuring function gives the same extents
 * and fit counts as that function, and that line breaking gives the same text whether it measures
 * through the font or through the table. FakeFont plays the font with a fixed width per byte, an
 * amount added once per text, and optional kerning or tab stops. Those two options make widths
 * stop adding up, and TakeCharWidths must then refuse the font. Random lines with blanks, tabs and
 * high bytes drive the comparisons.
 */
#include "core/tools/char_widths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace vorna {
namespace {

// A font to measure with: a width per character, an amount added once per text, and an optional
// adjustment per pair of neighbours (kerning) or per position (expanded tabs).
struct FakeFont {
  int32_t base = 0;
  int32_t widths[256];
  bool kernAV = false;
  bool tabStops = false;

  FakeFont() {
    // Widths run from 3 to 13; 'a' (97) gets 3 + 679 % 11 = 11.
    for (int c = 0; c < 256; ++c) widths[c] = 3 + (c * 7) % 11;
  }
  // Returns the index of the first character whose running total passes limit, or count when none
  // does; extents[k] holds the total through character k, base included.
  size_t operator()(const char* text, size_t count, int32_t limit, int32_t* extents) const {
    int32_t total = base;
    size_t fit = count;
    for (size_t k = 0; k < count; ++k) {
      unsigned char c = static_cast<unsigned char>(text[k]);
      if (tabStops && c == '\t') {
        // A tab jumps to the next multiple of 64, so its width depends on position: a total of 70
        // becomes 128.
        total = (total / 64 + 1) * 64;
      } else {
        total += widths[c];
      }
      // The pair "AV" takes 2 off the total, so that pair measures less than the sum of its two
      // widths.
      if (kernAV && k > 0 && text[k - 1] == 'A' && c == 'V') total -= 2;
      extents[k] = total;
      if (total > limit && fit == count) fit = k;
    }
    return fit;
  }
};

std::string RandomLine(std::mt19937& random, size_t length) {
  std::string line;
  for (size_t k = 0; k < length; ++k) {
    unsigned r = random() % 100;
    line += r < 15 ? ' ' : r < 17 ? '\t' : r < 20 ? static_cast<char>(128 + random() % 128)
                                                  : static_cast<char>('a' + random() % 26);
  }
  return line;
}

TEST(ToolsCharWidths, TableGivesTheFontsExtentsAndBreaks) {
  // A negative base checks that the table keeps an amount that lowers every extent.
  for (int32_t base : {0, 2, -1}) {
    SCOPED_TRACE(base);
    FakeFont font;
    font.base = base;
    TextExtentsFunction measure = std::cref(font);
    CharWidthTable table;
    ASSERT_TRUE(TakeCharWidths(measure, &table));
    EXPECT_EQ(table.base, base);

    std::mt19937 random(static_cast<unsigned>(base + 7));
    std::string text;
    for (int line = 0; line < 200; ++line) text += RandomLine(random, 1 + random() % 900) + "\r\n";
    int32_t fromFont[LINE_PIECE_LIMIT], fromTable[LINE_PIECE_LIMIT];
    // Windows of 1000 characters every 997 positions are compared at limits from 0 to the largest
    // int32_t.
    for (size_t at = 0; at + 1000 < text.size(); at += 997) {
      for (int32_t limit : {0, 150, 2000, std::numeric_limits<int32_t>::max()}) {
        size_t k = font(text.data() + at, 1000, limit, fromFont);
        ASSERT_EQ(MeasureByWidths(table, text.data() + at, 1000, limit, fromTable), k);
        // Only extents up to the first one past the limit are compared.
        for (size_t j = 0; j <= k && j < 1000; ++j) ASSERT_EQ(fromTable[j], fromFont[j]) << at << " " << j;
      }
    }

    TextExtentsFunction byTable = [&table](const char* t, size_t count, int32_t limit, int32_t* extents) {
      return MeasureByWidths(table, t, count, limit, extents);
    };
    GrowBuffer a, b;
    size_t lengthA = 0, lengthB = 0;
    ASSERT_TRUE(InsertLineBreaks(text.data(), text.size(), 400, measure, a, &lengthA));
    ASSERT_TRUE(InsertLineBreaks(text.data(), text.size(), 400, byTable, b, &lengthB));
    // At 400 pixels the random lines get breaks, so the output is longer than the input.
    EXPECT_GT(lengthA, text.size());
    EXPECT_EQ(std::string(a.data, lengthA), std::string(b.data, lengthB));
    std::free(a.data);
    std::free(b.data);
  }
}

TEST(ToolsCharWidths, FontsWhoseWidthsDoNotAddUpAreRefused) {
  FakeFont kerning;
  kerning.kernAV = true;
  FakeFont tabs;
  tabs.tabStops = true;
  CharWidthTable table;
  EXPECT_FALSE(TakeCharWidths(std::cref(kerning), &table));
  EXPECT_FALSE(TakeCharWidths(std::cref(tabs), &table));
  // A measurer that always reports the last character as not fitting is refused as well.
  TextExtentsFunction failing = [](const char*, size_t count, int32_t, int32_t*) { return count - 1; };
  EXPECT_FALSE(TakeCharWidths(failing, &table));
}

}  // namespace
}  // namespace vorna

#include "core/printing/print_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/core/printing_test_support.h"

namespace vorna {
namespace {

struct Placed {
  int32_t x, y;
  std::string text;
};
struct Page {
  int32_t number;
  std::vector<Placed> texts;
  bool ended = false;
};

// Records the pages; can refuse the n-th BeginPage or EndPage call (1-based).
class RecordingSink : public PrintPageSink {
 public:
  int failBegin = 0, failEnd = 0;
  std::vector<Page> pages;

  bool BeginPage(int32_t number) override {
    if (++begins_ == failBegin) return false;
    EXPECT_TRUE(pages.empty() || pages.back().ended) << "page " << number << " begun inside another";
    pages.push_back({number, {}, false});
    return true;
  }
  bool EndPage() override {
    if (++ends_ == failEnd) return false;
    EXPECT_FALSE(pages.empty() || pages.back().ended);
    pages.back().ended = true;
    return true;
  }
  void PutText(int32_t x, int32_t y, const char* text, size_t count) override {
    pages.back().texts.push_back({x, y, std::string(text, count)});
  }

  // The texts of a page below its number line, in order.
  std::vector<std::string> Lines(size_t page, int32_t numberLine) const {
    std::vector<std::string> lines;
    for (const Placed& p : pages.at(page).texts)
      if (p.y != numberLine) lines.push_back(p.text);
    return lines;
  }
  std::string Number(size_t page, int32_t numberLine) const {
    for (const Placed& p : pages.at(page).texts)
      if (p.y == numberLine) return p.text;
    return "";
  }

 private:
  int begins_ = 0, ends_ = 0;
};

// A small page for a fixed pitch of 10 units at font height 10: ten characters a line, lines
// 10 units apart, page 1 holding 9 lines (y 50 to 130), later pages 10 (y 40 to 130).
PrintLayout SmallPage(int32_t bottom = 130) {
  PrintLayout layout;
  layout.margins = {10, 110, 40, bottom, 20};
  layout.fontHeight = -10;
  layout.lineHeight = 10;
  layout.indent = "  ";
  return layout;
}

std::string Lines(int count, const char* prefix = "L") {
  std::string text;
  for (int k = 1; k <= count; ++k) text += (k > 1 ? "\r\n" : "") + std::string(prefix) + std::to_string(k);
  return text;
}

int32_t LineCount(const std::string& text) {
  int32_t count = 1;
  for (char c : text) count += c == '\n';
  return count;
}

PrintResult Print(const std::string& text, const PrintLayout& layout, TestFont& font, RecordingSink& sink,
                  int32_t lineCount = -1) {
  return PrintPages(text.data(), text.size(), lineCount < 0 ? LineCount(text) : lineCount, layout,
                    font.Function(), sink);
}

TEST(PrintingLayout, MarginsOfAnA4PageAt300Dpi) {
  PrintMargins m = PrintPageMargins(2479, 3508);
  EXPECT_EQ(m.left, 154);
  EXPECT_EQ(m.right, 2324);
  EXPECT_EQ(m.top, 175);
  EXPECT_EQ(m.bottom, 3332);
  EXPECT_EQ(m.numberLine, 87);
  // A huge device does not overflow.
  EXPECT_EQ(PrintPageMargins(2000000000, 2000000000).right, 1875000000);
}

TEST(PrintingLayout, FontSizeFromTheSetting) {
  const struct { int32_t setting, size; } cases[] = {{195, 97}, {240, 120}, {2, 1}, {1, 120}, {0, 120}, {-40, 120}};
  for (const auto& c : cases) EXPECT_EQ(PrintFontSize(c.setting), c.size) << c.setting;
}

TEST(PrintingLayout, ScaleSearchKeepsTheFontOfAboutEightyCharacters) {
  // Pitch 60: the sample "AaBbCcDdEe" is 6 x |height| wide, eight of them 48 x |height|. The
  // search starts at -(120 x 300) / 720 = -50, that is 2400 units and a tenth of 300.
  const struct {
    int32_t printable;
    int32_t height;
    size_t measurements;
  } cases[] = {
      {2430, -50, 1},   // 2400 < 2430 <= 2400 + 30: kept at once
      {2431, -51, 3},   // just too narrow: grows until 48 x 51 >= 2431 (divisor 696)
      {2170, -45, 7},   // too wide: the divisor grows by 12 until 48 x 45 = 2160 < 2170 (divisor 792)
      {3000, -63, 14},  // too narrow: the divisor shrinks until 48 x 63 >= 3000 (divisor 564)
  };
  for (const auto& c : cases) {
    TestFont font = TestFont::Fixed(60);
    int32_t height = 0;
    ASSERT_TRUE(FindPrintFontHeight(120, 300, c.printable, font.Function(), &height)) << c.printable;
    EXPECT_EQ(height, c.height) << c.printable;
    EXPECT_EQ(font.calls, c.measurements) << c.printable;
  }
}

TEST(PrintingLayout, ScaleSearchGivesUpAfterSixtyStepsOrAtADivisorOfZero) {
  // Always too wide: the first try and 60 steps, then no font.
  TestFont wide = TestFont::Fixed(100000);
  int32_t height = 0;
  EXPECT_FALSE(FindPrintFontHeight(120, 300, 2000, wide.Function(), &height));
  EXPECT_EQ(wide.calls, 61u);
  // Never wide enough (a font without width): the divisor falls by 12 from 720 and would reach 0
  // at the 60th step.
  TestFont empty = TestFont::Fixed(0);
  EXPECT_FALSE(FindPrintFontHeight(120, 300, 2000, empty.Function(), &height));
  EXPECT_EQ(empty.calls, 60u);
  // A huge size and resolution do not overflow the height.
  TestFont fixed = TestFont::Fixed(60);
  EXPECT_FALSE(FindPrintFontHeight(INT32_MAX, INT32_MAX, 2000, fixed.Function(), &height));
}

TEST(PrintingLayout, APrintableAreaUnder200UnitsPrintsNothing) {
  const struct {
    int32_t width, height;
    PrintSetUp result;
  } cases[] = {
      {228, 3508, PrintSetUp::AreaTooSmall},  // 213 - 14 = 199 wide
      {229, 3508, PrintSetUp::Ready},         // 214 - 14 = 200
      {2479, 222, PrintSetUp::AreaTooSmall},  // 210 - 11 = 199 high
      {2479, 223, PrintSetUp::Ready},
      {0, 0, PrintSetUp::AreaTooSmall},
      {-3000, 3508, PrintSetUp::AreaTooSmall},
  };
  for (const auto& c : cases) {
    TestFont font = TestFont::Fixed(60);
    PrintLayout layout;
    EXPECT_EQ(SetUpPrintLayout(c.width, c.height, 300, 10, font.Function(), &layout), c.result)
        << c.width << " x " << c.height;
  }
}

TEST(PrintingLayout, SetUpGivesLineHeightAndAnIndentAsWideAsHttp) {
  TestFont fixed = TestFont::Fixed(60);
  PrintLayout layout;
  ASSERT_EQ(SetUpPrintLayout(2479, 3508, 300, 97, fixed.Function(), &layout), PrintSetUp::Ready);
  EXPECT_EQ(layout.margins.left, 154);
  EXPECT_EQ(layout.lineHeight, -layout.fontHeight);
  EXPECT_EQ(layout.indent, "     ");  // fixed pitch: five blanks are as wide as "Http:"

  // Narrow blanks need more of them, at most ten; wide ones need one.
  const struct {
    int32_t blank;
    size_t indent;
  } cases[] = {{30, 10}, {400, 1}, {340, 1}, {339, 2}, {68, 5}, {67, 6}, {1, 10}};
  for (const auto& c : cases) {
    TestFont font = TestFont::Fixed(60);
    font.pitch[static_cast<unsigned char>('H')] = 100;  // "Http:" is 340 hundredths wide
    font.pitch[static_cast<unsigned char>(' ')] = c.blank;
    ASSERT_EQ(SetUpPrintLayout(2479, 3508, 300, 97, font.Function(), &layout), PrintSetUp::Ready);
    EXPECT_EQ(layout.indent, std::string(c.indent, ' ')) << "blank pitch " << c.blank;
  }
}

TEST(PrintingLayout, BinaryCutFindsThePlaceOfTheLiteralSearch) {
  std::mt19937 random(11);
  for (unsigned seed = 1; seed <= 40; ++seed) {
    TestFont font = TestFont::Uneven(seed);
    std::string text(300, ' ');
    for (char& c : text) c = static_cast<char>(random() % 256);
    for (size_t count : {0u, 1u, 2u, 63u, 64u, 65u, 129u, 300u}) {
      for (int32_t width : {0, 1, 7, 50, 200, 640, 1000, 5000, 100000}) {
        auto prefix = [&](size_t k) { return font.Measure(-20, text.data(), k).width; };
        EXPECT_EQ(FitPrintPiece(count, width, prefix), LiteralFit(count, width, prefix))
            << "seed " << seed << " count " << count << " width " << width;
      }
    }
  }
}

TEST(PrintingLayout, BinaryCutMeasuresLogarithmicallyAndOnlyNearTheCut) {
  TestFont font = TestFont::Fixed(50);
  std::string line(1000000, 'x');
  auto prefix = [&](size_t k) { return font.Measure(-20, line.data(), k).width; };
  EXPECT_EQ(FitPrintPiece(line.size(), 800, prefix), 80u);  // 10 units a character
  EXPECT_LE(font.calls, 10u);
  EXPECT_LE(font.longest, 128u);
  font.calls = 0;
  EXPECT_EQ(FitPrintPiece(line.size(), 10 * 700000, prefix), 700000u);
  EXPECT_LE(font.calls, 2u * 20u + 2u);
}

TEST(PrintingLayout, PageNumberFromSixtyLinesOnTheFirstPage) {
  const PrintLayout layout = SmallPage(40 + 10 * 70);  // room for 70 lines on page 1
  for (int lines : {59, 60}) {
    TestFont font = TestFont::Fixed(100);
    RecordingSink sink;
    EXPECT_EQ(Print(Lines(lines), layout, font, sink), PrintResult::Printed);
    ASSERT_EQ(sink.pages.size(), 1u) << lines;
    EXPECT_EQ(sink.Lines(0, 20).size(), static_cast<size_t>(lines));
    EXPECT_EQ(sink.Number(0, 20), lines < 60 ? "" : "- 1 -");
  }
  // Right-aligned at the right margin, on the number line.
  TestFont font = TestFont::Fixed(100);
  RecordingSink sink;
  Print(Lines(60), layout, font, sink);
  EXPECT_EQ(sink.pages[0].texts[0].x, 110 - 50);
  EXPECT_EQ(sink.pages[0].texts[0].y, 20);
  // A number line higher than the text puts no number.
  PrintLayout low = layout;
  low.margins.numberLine = 9;
  RecordingSink lowSink;
  Print(Lines(60), low, font, lowSink);
  EXPECT_EQ(lowSink.Lines(0, 9).size(), 60u);
  EXPECT_EQ(lowSink.Number(0, 9), "");
}

TEST(PrintingLayout, ShortTextOnTwoPagesIsNumberedOnlyOnTheSecondAndItsFirstLineIsOneLineDown) {
  TestFont font = TestFont::Fixed(100);
  RecordingSink sink;
  ASSERT_EQ(Print(Lines(12), SmallPage(), font, sink), PrintResult::Printed);
  ASSERT_EQ(sink.pages.size(), 2u);
  EXPECT_EQ(sink.pages[0].number, 1);
  EXPECT_EQ(sink.Number(0, 20), "");
  EXPECT_EQ(sink.Number(1, 20), "- 2 -");
  ASSERT_EQ(sink.Lines(0, 20).size(), 9u);
  EXPECT_EQ(sink.pages[0].texts.front().y, 50);  // one line below the top margin
  EXPECT_EQ(sink.pages[0].texts.back().y, 130);   // the last line on the bottom margin
  EXPECT_EQ(sink.Lines(1, 20), (std::vector<std::string>{"L10", "L11", "L12"}));
  EXPECT_EQ(sink.pages[1].texts[1].y, 40);  // later pages start at the top margin
  for (const Page& page : sink.pages) EXPECT_TRUE(page.ended);
}

TEST(PrintingLayout, LongLinesAreCutAlsoInsideAWordAndContinueIndented) {
  TestFont font = TestFont::Fixed(100);
  RecordingSink sink;
  Print("abcdefghijklmnopqrstuvwxyz\r\nshort", SmallPage(), font, sink);
  ASSERT_EQ(sink.pages.size(), 1u);
  EXPECT_EQ(sink.Lines(0, 20), (std::vector<std::string>{"abcdefghij", "  klmnopqr", "  stuvwxyz", "short"}));
  for (const Placed& p : sink.pages[0].texts) EXPECT_EQ(p.x, 10);
}

TEST(PrintingLayout, TabsPrintAsBlanksToTheNextStopOfEightColumns) {
  const struct {
    const char* line;
    const char* printed;
  } cases[] = {
      {"\tone tab", "        one tab"},
      {"\t\ttwo tabs", "                two tabs"},
      {"x\ty\tz", "x       y       z"},
      {"abcdefg\th", "abcdefg h"},          // one blank to the stop
      {"abcdefgh\ti", "abcdefgh        i"},  // on a stop: a whole stop further
      {"ab \t\tc", "ab              c"},
      {"\t", "        "},  // a line of a TAB alone is a line of blanks
      {"a\rb\tc", "a\rb     c"},  // a lone CR is a character of the line
  };
  PrintLayout wide = SmallPage();
  wide.margins.right = 10 + 400;  // forty characters
  for (const auto& c : cases) {
    TestFont font = TestFont::Fixed(100);
    RecordingSink sink;
    Print(c.line, wide, font, sink);
    EXPECT_EQ(sink.Lines(0, 20), (std::vector<std::string>{c.printed})) << c.line;
    EXPECT_EQ(ExpandedPrintLength(c.line, std::strlen(c.line)), std::strlen(c.printed)) << c.line;
  }
  EXPECT_EQ(ExpandedPrintLength("", 0), 0u);
}

TEST(PrintingLayout, ACutAmongATabsBlanksContinuesAtTheColumnOfTheCut) {
  TestFont font = TestFont::Fixed(100);
  // Ten characters a line. "abcdef  gh" is cut at column 10; the TAB after it still runs to
  // column 16 of the line, not to a stop counted from the indent.
  RecordingSink sink;
  Print("abcdef\tgh\tij\r\nx\ty", SmallPage(), font, sink);
  EXPECT_EQ(sink.Lines(0, 20), (std::vector<std::string>{"abcdef  gh", "        ij", "x       y"}));
  // Two TABs after eight letters: columns 8 to 23 are blanks, cut at 10 and 18.
  RecordingSink blanks;
  Print("abcdefgh\t\tx", SmallPage(), font, blanks);
  EXPECT_EQ(blanks.Lines(0, 20), (std::vector<std::string>{"abcdefgh  ", "          ", "        x"}));
  // A line of TABs is read as far as it is measured, not expanded whole at once.
  RecordingSink many;
  TestFont counted = TestFont::Fixed(100);
  Print(std::string(100000, '\t'), SmallPage(40 + 10 * 200000), counted, many);
  const size_t pieces = many.Lines(0, 20).size();
  EXPECT_EQ(pieces, 1 + (800000 - 10 + 7) / 8);
  EXPECT_EQ(many.Lines(0, 20).back(), std::string(2 + 6, ' '));
  EXPECT_LE(counted.longest, 128u);
}

TEST(PrintingLayout, ACutLineContinuesAcrossAPageBreak) {
  TestFont font = TestFont::Fixed(100);
  RecordingSink sink;
  Print(Lines(8) + "\r\nabcdefghijKLMNOPQR", SmallPage(), font, sink);
  ASSERT_EQ(sink.pages.size(), 2u);
  EXPECT_EQ(sink.Lines(0, 20).back(), "abcdefghij");
  EXPECT_EQ(sink.Lines(1, 20), (std::vector<std::string>{"  KLMNOPQR"}));
  EXPECT_EQ(sink.Number(1, 20), "- 2 -");
  EXPECT_EQ(sink.pages[1].texts.back().y, 40);
}

TEST(PrintingLayout, EmptyLinesAreSpaceAndARunOfThemCanEndAPage) {
  TestFont font = TestFont::Fixed(100);
  // "a", then empty lines to the end of page 1: "b" stands at the top of page 2.
  RecordingSink sink;
  Print("a" + std::string(9, '\n') + "b", SmallPage(), font, sink);
  ASSERT_EQ(sink.pages.size(), 2u);
  EXPECT_EQ(sink.Lines(0, 20), (std::vector<std::string>{"a"}));
  EXPECT_EQ(sink.pages[1].texts.back().text, "b");
  EXPECT_EQ(sink.pages[1].texts.back().y, 40);
  // A page of nothing but empty lines inside the text is printed, with its number.
  RecordingSink blank;
  Print("a" + std::string(9 + 10, '\n') + "b", SmallPage(), font, blank);
  ASSERT_EQ(blank.pages.size(), 3u);
  EXPECT_EQ(blank.Lines(1, 20).size(), 0u);
  EXPECT_EQ(blank.Number(1, 20), "- 2 -");
  EXPECT_EQ(blank.Lines(2, 20), (std::vector<std::string>{"b"}));
  // Empty lines take one line each, whatever ends them.
  RecordingSink mixed;
  Print("a\r\n\r\n\nb", SmallPage(), font, mixed);
  EXPECT_EQ(mixed.pages[0].texts.back().y, 80);
}

TEST(PrintingLayout, ATextEndingAtAPageEndStartsNoFurtherPage) {
  TestFont font = TestFont::Fixed(100);
  const struct {
    std::string text;
    size_t pages;
  } cases[] = {
      {Lines(9), 1},                        // the last line on the bottom margin
      {Lines(9) + "\r\n", 1},               // and the empty line after its line break
      {Lines(9) + std::string(25, '\n'), 1},  // and more empty lines, over whole pages
      {Lines(8) + "\r\nabcdefghijKLMNOPQ", 2},
      {Lines(10), 2},
      {Lines(19), 2},
      {Lines(19) + "\r\n", 2},
      {Lines(20), 3},
  };
  for (const auto& c : cases) {
    RecordingSink sink;
    EXPECT_EQ(Print(c.text, SmallPage(), font, sink), PrintResult::Printed);
    EXPECT_EQ(sink.pages.size(), c.pages) << LineCount(c.text) << " lines";
    for (const Page& page : sink.pages) EXPECT_TRUE(page.ended);
  }
}

TEST(PrintingLayout, LinesAreTakenUpToTheLineCountWithCrBeforeLfDropped) {
  TestFont font = TestFont::Fixed(100);
  RecordingSink sink;
  Print("a\r\nb\rc\nd\r\ne", SmallPage(), font, sink, 3);
  EXPECT_EQ(sink.Lines(0, 20), (std::vector<std::string>{"a", "b\rc", "d"}));
  // More lines counted than the text holds: the rest of the text is the last line.
  RecordingSink more;
  Print("a\r\nb", SmallPage(), font, more, 70);
  EXPECT_EQ(more.Lines(0, 20), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(more.Number(0, 20), "- 1 -");  // the number goes by the count given
  // No line: no page.
  RecordingSink none;
  EXPECT_EQ(Print("a", SmallPage(), font, none, 0), PrintResult::NoLines);
  EXPECT_TRUE(none.pages.empty());
}

TEST(PrintingLayout, ACharacterWiderThanTheLineStillMakesProgress) {
  TestFont font = TestFont::Fixed(100);
  font.pitch[static_cast<unsigned char>('W')] = 2000;
  RecordingSink sink;
  EXPECT_EQ(Print("WaW\r\nb", SmallPage(), font, sink), PrintResult::Printed);
  EXPECT_EQ(sink.Lines(0, 20), (std::vector<std::string>{"W", "  a", "  W", "b"}));
}

TEST(PrintingLayout, ALineHigherThanThePageStandsOnAPageOfItsOwn) {
  TestFont font = TestFont::Fixed(100);
  PrintLayout layout = SmallPage();
  layout.lineHeight = INT32_MAX;
  RecordingSink sink;
  EXPECT_EQ(Print("a\r\nb\r\nc", layout, font, sink), PrintResult::Printed);
  ASSERT_EQ(sink.pages.size(), 3u);
  EXPECT_EQ(sink.pages[0].texts.back().y, INT32_MAX);  // one line below the top margin, at most
  EXPECT_EQ(sink.pages[2].texts.back().text, "c");
  EXPECT_EQ(sink.pages[2].texts.back().y, 40);
}

// The text as printed: each TAB turned into the blanks up to the next stop of its line.
std::string Expanded(const std::string& text) {
  std::string out;
  size_t column = 0;
  for (char c : text) {
    if (c == '\n') {
      out += c;
      column = 0;
    } else if (c == '\t') {
      do out += ' ', ++column;
      while (column % 8 != 0);
    } else {
      out += c;
      ++column;
    }
  }
  return out;
}

TEST(PrintingLayout, EveryPieceOfAnUnevenFontFillsTheLineAndNothingIsLost) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    TestFont font = TestFont::Uneven(seed);
    std::mt19937 random(seed);
    std::string text;
    for (int k = 0; k < 3000; ++k) {
      int c = static_cast<int>(random() % 300);  // lines of 300 characters on average, some empty
      text += c < 2 ? '\n' : c < 12 ? '\t' : static_cast<char>(' ' + c % 95);
    }
    const std::string tabbed = text;
    text = Expanded(tabbed);
    PrintLayout layout;
    ASSERT_EQ(SetUpPrintLayout(2479, 1500, 300, 120, font.Function(), &layout), PrintSetUp::Ready);
    const int32_t width = layout.margins.right - layout.margins.left;
    RecordingSink sink;
    ASSERT_EQ(Print(tabbed, layout, font, sink), PrintResult::Printed);
    // Walk the text along the pieces: each continues where the last one stopped.
    size_t at = 0;
    bool continuation = false;
    for (const Page& page : sink.pages) {
      for (const Placed& p : page.texts) {
        if (p.y == layout.margins.numberLine) continue;
        EXPECT_LE(font.Measure(layout.fontHeight, p.text.data(), p.text.size()).width, width);
        std::string piece = p.text;
        if (continuation) {
          ASSERT_EQ(piece.compare(0, layout.indent.size(), layout.indent), 0);
          piece.erase(0, layout.indent.size());
        } else {
          while (at < text.size() && text[at] == '\n') ++at;  // empty lines leave no text
        }
        ASSERT_EQ(text.compare(at, piece.size(), piece), 0) << "seed " << seed << " at " << at;
        at += piece.size();
        continuation = at < text.size() && text[at] != '\n';
        if (continuation) {  // the next character of the line would not have fitted
          std::string longer = p.text + text[at];
          EXPECT_GT(font.Measure(layout.fontHeight, longer.data(), longer.size()).width, width);
        }
      }
    }
    while (at < text.size() && text[at] == '\n') ++at;
    EXPECT_EQ(at, text.size()) << "seed " << seed;
  }
}

TEST(PrintingLayout, ALongLineCostsFewMeasurementsAPiece) {
  TestFont font = TestFont::Fixed(100);
  std::string line(200000, 'x');
  RecordingSink sink;
  Print(line, SmallPage(40 + 10 * 100000), font, sink);
  const size_t pieces = sink.Lines(0, 20).size();
  EXPECT_EQ(pieces, 1 + (200000 - 10 + 7) / 8);
  EXPECT_LE(font.calls, pieces * 8);
  EXPECT_LE(font.longest, 128u);
}

TEST(PrintingLayout, AFailedPageEndsPrintingAndIsReported) {
  TestFont font = TestFont::Fixed(100);
  const struct {
    int failBegin, failEnd;
    size_t pagesBegun;
  } cases[] = {
      {1, 0, 0},  // the first page cannot start
      {2, 0, 1},  // the second cannot start
      {0, 1, 1},  // the first cannot end
      {0, 2, 2},  // the last cannot end
  };
  for (const auto& c : cases) {
    RecordingSink sink;
    sink.failBegin = c.failBegin;
    sink.failEnd = c.failEnd;
    EXPECT_EQ(Print(Lines(12), SmallPage(), font, sink), PrintResult::PageFailed);
    EXPECT_EQ(sink.pages.size(), c.pagesBegun);
  }
}

}  // namespace
}  // namespace vorna

// The printed page: margins from the device's size, the printing font scaled to about 80
// characters per line, the indent of continuation pieces, where long lines are cut, page breaks
// and page numbers. Text measurement comes from the caller, so that the layout runs on any
// device (and in tests on made-up fonts).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace vorna {

// Least printable width and height, in device units, of a page that can be printed on.
constexpr int32_t PRINT_MIN_AREA = 200;
// Starting size of the printing font, in tenths of a point, when the size setting has none.
constexpr int32_t PRINT_FALLBACK_SIZE = 120;
// A text of fewer lines carries no page number on its first page.
constexpr int32_t PRINT_NUMBERED_LINES = 60;
// Most blanks in the indent of a continuation piece.
constexpr size_t PRINT_INDENT_MAX = 10;
// A TAB prints as the blanks up to the next stop; stops stand every this many columns.
constexpr size_t PRINT_TAB_WIDTH = 8;

struct PrintExtent {
  int32_t width = 0;
  int32_t height = 0;
};

// Measures text[0..count) in the printing font of the given logical height (negative: the
// character height in device units, as a logical font record holds it). Every character is one
// character of the font (TABs never reach it: they are printed as blanks). The width of a
// text's prefix must not shrink as the prefix grows.
using PrintMeasureFunction =
    std::function<PrintExtent(int32_t fontHeight, const char* text, size_t count)>;

// Width of the first `count` characters of some piece of text.
using PrefixWidthFunction = std::function<int32_t(size_t count)>;

struct PrintMargins {
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  int32_t numberLine = 0;  // y of the page number
};

struct PrintLayout {
  PrintMargins margins;
  int32_t fontHeight = 0;  // logical height of the printing font
  int32_t lineHeight = 0;  // height of "Http:" in it
  std::string indent;      // 1 to PRINT_INDENT_MAX blanks
};

enum class PrintSetUp { Ready, AreaTooSmall, NoFontFits };

enum class PrintResult {
  Printed,   // every page started and ended
  NoLines,   // nothing to print: no page was started
  PageFailed,  // a page could not be started or ended: the job must be abandoned
};

// Receives the pages: a page is begun, its texts are put at device positions, and it is ended.
class PrintPageSink {
 public:
  virtual ~PrintPageSink() = default;
  // False when the page cannot be started.
  virtual bool BeginPage(int32_t number) = 0;
  virtual bool EndPage() = 0;
  virtual void PutText(int32_t x, int32_t y, const char* text, size_t count) = 0;
};

// Margins of a page of the given size in device units: left W/16, right W*15/16, top H/20,
// bottom H*19/20, the page number halfway up the top margin.
PrintMargins PrintPageMargins(int32_t pageWidth, int32_t pageHeight);

// Starting size of the printing font in tenths of a point, from a font size setting in
// twentieths of a point.
int32_t PrintFontSize(int32_t sizeSetting);

// The scale search: the logical height, starting from -(size x dpiY / 720) and changed by the
// divisor in steps of 12 (at most 60 steps, the divisor above 0), at which eight widths of
// "AaBbCcDdEe" just fit the printable width. False when no height is found.
bool FindPrintFontHeight(int32_t fontSize, int32_t pixelsPerInchY, int32_t printableWidth,
                         const PrintMeasureFunction& measure, int32_t* fontHeight);

// Sets up the page: margins, font, line height and continuation indent (the fewest blanks, 1 to
// 10, as wide as "Http:", else 10).
PrintSetUp SetUpPrintLayout(int32_t pageWidth, int32_t pageHeight, int32_t pixelsPerInchY,
                            int32_t fontSize, const PrintMeasureFunction& measure,
                            PrintLayout* layout);

// Characters of a line once each TAB is turned into the blanks up to the next tab stop.
size_t ExpandedPrintLength(const char* line, size_t length);

// The largest k from 0 to count whose prefix is at most `width` wide: the same place a search
// from the full length downwards finds, with a number of measurements logarithmic in k (the
// probes double from a short prefix, then halve the interval), and no prefix much longer than
// the result is measured.
size_t FitPrintPiece(size_t count, int32_t width, const PrefixWidthFunction& prefixWidth);

// Prints text[0..length): its lines (split at LF, a CR before the LF dropped; at most lineCount
// of them) one below the other from one line below the top margin of page 1. Each TAB prints as
// the blanks up to the next stop, every PRINT_TAB_WIDTH columns counted in characters of the
// printed line from its start. A line is cut after the last character of the printed line that
// fits the printable width (also inside a word, also among a TAB's blanks), every further piece
// starting with the indent and going on at the column where the cut fell; an empty line is a line of space; a page is full once the next line
// would stand below the bottom margin, and later pages start at the top margin. Page numbers
// "- n -" stand right-aligned at the right margin, except on page 1 of a text of fewer than
// PRINT_NUMBERED_LINES lines. A page is only started for text that stands on it or on a later
// page: a text ending at the bottom of a page (empty lines after it included) ends there. Every
// piece carries at least one character of its line, so a character wider than the page still
// makes progress.
PrintResult PrintPages(const char* text, size_t length, int32_t lineCount, const PrintLayout& layout,
                       const PrintMeasureFunction& measure, PrintPageSink& sink);

}  // namespace vorna

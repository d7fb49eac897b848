// The printed page: the logarithmic cut against the search from the full length downwards, and
// whole print jobs on a page, font and text the input picks: pages begin and end in turn and are
// numbered in order, and walking the pieces gives back every line (a CR before its LF dropped,
// TABs as the blanks up to the next stop), each piece filling its line as far as the next
// character would not fit.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/printing/print_layout.h"
#include "fuzz/fuzz_check.h"
#include "tests/core/printing_test_support.h"

namespace {

using namespace vorna;

struct Piece {
  int32_t y;
  std::string text;
};

class CheckingSink : public PrintPageSink {
 public:
  int32_t numberLine = 0;
  std::vector<Piece> pieces;
  int32_t pages = 0;
  bool open = false;

  bool BeginPage(int32_t number) override {
    FUZZ_CHECK(!open && number == pages + 1);
    open = true;
    ++pages;
    return true;
  }
  bool EndPage() override {
    FUZZ_CHECK(open);
    open = false;
    return true;
  }
  void PutText(int32_t, int32_t y, const char* text, size_t count) override {
    FUZZ_CHECK(open);
    if (y != numberLine && count > 0) pieces.push_back({y, std::string(text, count)});
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint8_t fontKind = input.ConsumeIntegral<uint8_t>();
  TestFont font = fontKind % 4 == 0 ? TestFont::Fixed(1 + fontKind / 4) : TestFont::Uneven(fontKind);
  const int32_t pageWidth = input.ConsumeIntegralInRange<int32_t>(0, 4000);
  const int32_t pageHeight = input.ConsumeIntegralInRange<int32_t>(0, 4000);
  const int32_t dpi = input.ConsumeIntegralInRange<int32_t>(1, 1200);
  const int32_t fontSize = input.ConsumeIntegralInRange<int32_t>(-10, 1000);
  const int32_t cutWidth = input.ConsumeIntegralInRange<int32_t>(-1, 5000);
  const std::string text = input.ConsumeRemainingBytesAsString();

  // The cut over the text's prefixes, whose widths only grow.
  const PrefixWidthFunction prefix = [&](size_t count) {
    FUZZ_CHECK(count <= text.size());
    return font.Measure(-10, text.data(), count).width;
  };
  FUZZ_CHECK(FitPrintPiece(text.size(), cutWidth, prefix) == LiteralFit(text.size(), cutWidth, prefix));

  PrintLayout layout;
  if (SetUpPrintLayout(pageWidth, pageHeight, dpi, fontSize, font.Function(), &layout) != PrintSetUp::Ready) return 0;
  FUZZ_CHECK(!layout.indent.empty() && layout.indent.size() <= PRINT_INDENT_MAX);
  const int32_t width = layout.margins.right - layout.margins.left;

  // The lines as printed: each without the CR before its LF, every TAB turned into the blanks up
  // to the next stop of its line.
  std::vector<std::string> lines;
  for (size_t at = 0;;) {
    size_t lf = text.find('\n', at);
    std::string line = text.substr(at, lf == std::string::npos ? std::string::npos : lf - at);
    if (lf != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
    std::string printed;
    for (char c : line) {
      if (c != '\t') printed += c;
      else printed.append(PRINT_TAB_WIDTH - printed.size() % PRINT_TAB_WIDTH, ' ');
    }
    FUZZ_CHECK(printed.size() == ExpandedPrintLength(line.data(), line.size()));
    lines.push_back(printed);
    if (lf == std::string::npos) break;
    at = lf + 1;
  }
  CheckingSink sink;
  sink.numberLine = layout.margins.numberLine;
  const PrintResult result = PrintPages(text.data(), text.size(), static_cast<int32_t>(lines.size()),
                                        layout, font.Function(), sink);
  FUZZ_CHECK(!sink.open);
  FUZZ_CHECK(result == (sink.pages > 0 ? PrintResult::Printed : PrintResult::NoLines));

  size_t line = 0, at = 0;
  for (const Piece& piece : sink.pieces) {
    std::string part = piece.text;
    if (at > 0) {  // a continuation starts with the indent
      FUZZ_CHECK(part.compare(0, layout.indent.size(), layout.indent) == 0);
      part.erase(0, layout.indent.size());
    } else {
      while (line < lines.size() && lines[line].empty()) ++line;  // empty lines leave no text
    }
    FUZZ_CHECK(line < lines.size() && !part.empty());
    FUZZ_CHECK(lines[line].compare(at, part.size(), part) == 0);
    if (part.size() > 1 || at > 0) {
      FUZZ_CHECK(font.Measure(layout.fontHeight, piece.text.data(), piece.text.size()).width <= width ||
                 part.size() == 1);
    }
    at += part.size();
    if (at < lines[line].size()) {  // the next character would not have fitted
      const std::string longer = piece.text + lines[line][at];
      FUZZ_CHECK(font.Measure(layout.fontHeight, longer.data(), longer.size()).width > width);
    } else {
      ++line;
      at = 0;
    }
  }
  while (line < lines.size() && lines[line].empty()) ++line;
  FUZZ_CHECK(line == lines.size());
  return 0;
}

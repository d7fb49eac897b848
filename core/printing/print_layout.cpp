#include "core/printing/print_layout.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <limits>

namespace vorna {

namespace {

constexpr char SCALE_SAMPLE[] = "AaBbCcDdEe";  // eight of these stand for 80 characters
constexpr char LINE_SAMPLE[] = "Http:";
constexpr int32_t SCALE_START_DIVISOR = 720;
constexpr int32_t SCALE_DIVISOR_STEP = 12;
constexpr int SCALE_MAX_STEPS = 60;
constexpr size_t FIT_FIRST_PROBE = 64;

int32_t ClampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

enum class ScaleDirection { Undecided, Grow, Shrink };

// The characters of one printed line, read forwards: the line itself, or, when it holds TABs,
// the line with each TAB turned into the blanks up to the next stop (every PRINT_TAB_WIDTH
// columns from the line's start).
class LineSource {
 public:
  LineSource(const char* line, size_t length)
      : at_(line), end_(line + length), expand_(std::memchr(line, '\t', length) != nullptr) {}

  bool Expands() const { return expand_; }
  const char* Raw() const { return at_; }
  size_t Length() const { return expand_ ? ExpandedPrintLength(at_, static_cast<size_t>(end_ - at_)) : static_cast<size_t>(end_ - at_); }

  // Passes over `count` characters without reading them (only without TABs).
  void Skip(size_t count) { at_ += count; }

  // Appends the next `count` characters (fewer at the line's end).
  void Append(std::string& out, size_t count) {
    if (!expand_) {
      size_t take = std::min(count, static_cast<size_t>(end_ - at_));
      out.append(at_, take);
      at_ += take;
      return;
    }
    while (count > 0) {
      if (blanks_ > 0) {
        size_t take = std::min(count, blanks_);
        out.append(take, ' ');
        blanks_ -= take;
        column_ += take;
        count -= take;
        continue;
      }
      if (at_ == end_) return;
      if (*at_ == '\t') {
        blanks_ = PRINT_TAB_WIDTH - column_ % PRINT_TAB_WIDTH;
        ++at_;
        continue;
      }
      size_t span = std::min(count, static_cast<size_t>(end_ - at_));
      const void* tab = std::memchr(at_, '\t', span);
      if (tab) span = static_cast<size_t>(static_cast<const char*>(tab) - at_);
      out.append(at_, span);
      at_ += span;
      column_ += span;
      count -= span;
    }
  }

 private:
  const char* at_;
  const char* end_;
  const bool expand_;
  size_t column_ = 0;  // characters of the printed line before at_ (and the pending blanks)
  size_t blanks_ = 0;  // blanks of a TAB still to come
};

// One line of the text being printed, cut into pieces. Without TABs the first piece is read from
// the text itself; every other piece is built in `scratch_`: its indent (continuation pieces
// only), then as much of the line's printed characters as has been measured so far.
class LinePieces {
 public:
  LinePieces(const char* line, size_t length, const std::string& indent)
      : source_(line, length), restLength_(source_.Length()), indent_(indent) {}

  bool Done() const { return restLength_ == 0 && started_; }
  size_t Length() const { return PrefixCharacters() + restLength_; }

  // The first `count` characters of the current piece, made contiguous.
  const char* Prefix(size_t count) {
    if (!started_ && !source_.Expands()) return source_.Raw();
    if (scratch_.size() < count) {
      size_t have = scratch_.size() - PrefixCharacters();
      size_t wanted = count - PrefixCharacters();
      size_t grow = wanted > 2 * have ? wanted : 2 * have;
      if (grow > restLength_) grow = restLength_;
      source_.Append(scratch_, grow - have);
    }
    return scratch_.data();
  }

  // The piece ends after its first `count` characters; the next one is the indent and the rest
  // (the characters already read after the cut stay in place).
  void Cut(size_t count) {
    size_t used = LineCharacters(count);
    if (!started_ && !source_.Expands()) {
      source_.Skip(used);
      scratch_.clear();
    } else {
      scratch_.erase(0, count);
    }
    restLength_ -= used;
    started_ = true;
    scratch_.insert(0, indent_);
  }

  // Characters of the piece that belong to the line, not to the indent.
  size_t LineCharacters(size_t count) const {
    return started_ ? (count > indent_.size() ? count - indent_.size() : 0) : count;
  }
  size_t PrefixCharacters() const { return started_ ? indent_.size() : 0; }

 private:
  LineSource source_;
  size_t restLength_;  // characters of the printed line not yet in a finished piece
  const std::string& indent_;
  bool started_ = false;
  std::string scratch_;
};

class PagePrinter {
 public:
  PagePrinter(int32_t lineCount, const PrintLayout& layout, const PrintMeasureFunction& measure,
              PrintPageSink& sink)
      : layout_(layout), measure_(measure), sink_(sink), numberFirstPage_(lineCount >= PRINT_NUMBERED_LINES) {}

  bool Start() {
    if (!sink_.BeginPage(1)) return false;
    started_ = 1;
    if (numberFirstPage_) PutPageNumber(1);
    y_ = ClampToInt32(static_cast<int64_t>(layout_.margins.top) + layout_.lineHeight);
    return true;
  }

  // An empty line is a line of space.
  void EmptyLine() { Advance(); }

  bool Line(const char* line, size_t length) {
    const int32_t width = layout_.margins.right - layout_.margins.left;
    LinePieces pieces(line, length, layout_.indent);
    while (!pieces.Done()) {
      size_t count = FitPrintPiece(pieces.Length(), width, [&](size_t k) {
        return measure_(layout_.fontHeight, pieces.Prefix(k), k).width;
      });
      // Each piece takes at least one character of the line, however wide it is.
      if (pieces.LineCharacters(count) == 0) count = pieces.PrefixCharacters() + 1;
      if (!CatchUp()) return false;
      sink_.PutText(layout_.margins.left, y_, pieces.Prefix(count), count);
      Advance();
      pieces.Cut(count);
    }
    return true;
  }

  bool Finish() { return sink_.EndPage(); }

 private:
  // Moves down one line; past the bottom margin the next text goes to the top of a new page.
  void Advance() {
    int64_t next = static_cast<int64_t>(y_) + layout_.lineHeight;
    if (next > layout_.margins.bottom) {
      ++page_;
      y_ = layout_.margins.top;
    } else {
      y_ = static_cast<int32_t>(next);
    }
  }

  // Starts the pages up to the one the next text stands on.
  bool CatchUp() {
    while (started_ < page_) {
      if (!sink_.EndPage() || !sink_.BeginPage(started_ + 1)) return false;
      ++started_;
      PutPageNumber(started_);
    }
    return true;
  }

  void PutPageNumber(int32_t number) {
    if (layout_.margins.numberLine < 1) return;
    char text[24];
    int length = std::snprintf(text, sizeof text, "- %d -", static_cast<int>(number));
    if (length <= 0) return;
    PrintExtent extent = measure_(layout_.fontHeight, text, static_cast<size_t>(length));
    if (layout_.margins.numberLine >= extent.height)
      sink_.PutText(layout_.margins.right - extent.width, layout_.margins.numberLine, text,
                    static_cast<size_t>(length));
  }

  const PrintLayout& layout_;
  const PrintMeasureFunction& measure_;
  PrintPageSink& sink_;
  const bool numberFirstPage_;
  int32_t page_ = 1;     // the page the next text stands on
  int32_t started_ = 0;  // the page last started
  int32_t y_ = 0;
};

}  // namespace

PrintMargins PrintPageMargins(int32_t pageWidth, int32_t pageHeight) {
  PrintMargins margins;
  margins.left = pageWidth / 16;
  margins.right = ClampToInt32(static_cast<int64_t>(pageWidth) * 15 / 16);
  margins.top = pageHeight / 20;
  margins.bottom = ClampToInt32(static_cast<int64_t>(pageHeight) * 19 / 20);
  margins.numberLine = margins.top / 2;
  return margins;
}

int32_t PrintFontSize(int32_t sizeSetting) {
  int32_t size = sizeSetting / 2;
  return size > 0 ? size : PRINT_FALLBACK_SIZE;
}

bool FindPrintFontHeight(int32_t fontSize, int32_t pixelsPerInchY, int32_t printableWidth,
                         const PrintMeasureFunction& measure, int32_t* fontHeight) {
  const int64_t target = printableWidth;
  int32_t divisor = SCALE_START_DIVISOR;
  ScaleDirection direction = ScaleDirection::Undecided;
  for (int step = 0;; ++step) {
    int32_t height = ClampToInt32(-(static_cast<int64_t>(fontSize) * pixelsPerInchY) / divisor);
    int64_t sample = measure(height, SCALE_SAMPLE, sizeof SCALE_SAMPLE - 1).width;
    int64_t line = 8 * sample;
    bool keep = false;
    switch (direction) {
      case ScaleDirection::Undecided:
        keep = line < target && line + sample / 10 >= target;
        if (!keep) direction = line < target ? ScaleDirection::Grow : ScaleDirection::Shrink;
        break;
      case ScaleDirection::Grow:
        keep = line >= target;
        break;
      case ScaleDirection::Shrink:
        keep = line < target;
        break;
    }
    if (keep) {
      *fontHeight = height;
      return true;
    }
    if (step == SCALE_MAX_STEPS) return false;
    // A smaller divisor makes a larger font.
    divisor += direction == ScaleDirection::Grow ? -SCALE_DIVISOR_STEP : SCALE_DIVISOR_STEP;
    if (divisor <= 0) return false;
  }
}

PrintSetUp SetUpPrintLayout(int32_t pageWidth, int32_t pageHeight, int32_t pixelsPerInchY,
                            int32_t fontSize, const PrintMeasureFunction& measure,
                            PrintLayout* layout) {
  PrintMargins margins = PrintPageMargins(pageWidth, pageHeight);
  if (static_cast<int64_t>(margins.right) - margins.left < PRINT_MIN_AREA ||
      static_cast<int64_t>(margins.bottom) - margins.top < PRINT_MIN_AREA)
    return PrintSetUp::AreaTooSmall;
  int32_t fontHeight = 0;
  if (!FindPrintFontHeight(fontSize, pixelsPerInchY, margins.right - margins.left, measure, &fontHeight))
    return PrintSetUp::NoFontFits;
  layout->margins = margins;
  layout->fontHeight = fontHeight;
  PrintExtent http = measure(fontHeight, LINE_SAMPLE, sizeof LINE_SAMPLE - 1);
  layout->lineHeight = http.height;
  const std::string blanks(PRINT_INDENT_MAX, ' ');
  size_t count = 1;
  while (count < PRINT_INDENT_MAX && measure(fontHeight, blanks.data(), count).width < http.width) ++count;
  layout->indent.assign(count, ' ');
  return PrintSetUp::Ready;
}

size_t ExpandedPrintLength(const char* line, size_t length) {
  size_t column = 0;
  const char* end = line + length;
  for (const char* at = line; at < end;) {
    const void* tab = std::memchr(at, '\t', static_cast<size_t>(end - at));
    if (!tab) return column + static_cast<size_t>(end - at);
    column += static_cast<size_t>(static_cast<const char*>(tab) - at);
    column += PRINT_TAB_WIDTH - column % PRINT_TAB_WIDTH;
    at = static_cast<const char*>(tab) + 1;
  }
  return column;
}

size_t FitPrintPiece(size_t count, int32_t width, const PrefixWidthFunction& prefixWidth) {
  if (count == 0) return 0;
  size_t fits = 0;         // longest prefix known to fit (the empty one takes no room)
  size_t tooLong = count + 1;  // shortest prefix known not to fit
  size_t probe = count < FIT_FIRST_PROBE ? count : FIT_FIRST_PROBE;
  for (;;) {
    if (prefixWidth(probe) > width) {
      tooLong = probe;
      break;
    }
    fits = probe;
    if (probe == count) return count;
    probe = probe > count / 2 ? count : 2 * probe;
  }
  while (tooLong - fits > 1) {
    size_t middle = fits + (tooLong - fits) / 2;
    if (prefixWidth(middle) <= width)
      fits = middle;
    else
      tooLong = middle;
  }
  return fits;
}

PrintResult PrintPages(const char* text, size_t length, int32_t lineCount, const PrintLayout& layout,
                       const PrintMeasureFunction& measure, PrintPageSink& sink) {
  if (lineCount < 1) return PrintResult::NoLines;
  PagePrinter printer(lineCount, layout, measure, sink);
  if (!printer.Start()) return PrintResult::PageFailed;
  const char* end = text + length;
  const char* line = text;
  for (int32_t n = 0; n < lineCount; ++n) {
    const char* lf = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
    const char* lineEnd = lf ? lf : end;
    if (lf && lineEnd > line && lineEnd[-1] == '\r') --lineEnd;
    if (lineEnd == line)
      printer.EmptyLine();
    else if (!printer.Line(line, static_cast<size_t>(lineEnd - line)))
      return PrintResult::PageFailed;
    if (!lf) break;
    line = lf + 1;
  }
  return printer.Finish() ? PrintResult::Printed : PrintResult::PageFailed;
}

}  // namespace vorna

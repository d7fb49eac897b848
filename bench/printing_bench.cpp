// Printing's page layout on generated text, with a measure that costs what a device's does (one
// step per character measured) and a sink that only counts: throughput beside a memcpy of the
// same text (BM_Memcpy), and the cut of one piece by the logarithmic search beside the search
// from the full length downwards (BM_FitLiteral), with the measurements each takes. BM_PrintTabs
// prints a text with a TAB every ten characters, BM_PrintNoTabs the same text with blanks there,
// BM_PrintTabsAsBlanks the text as it prints (each TAB already turned into its blanks).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "core/printing/print_layout.h"

namespace {

using namespace vorna;

// Fixed pitch of 27 units a character and 50 units high, as the printing font on a 300 dpi page.
PrintExtent Measure(int32_t, const char* text, size_t count) {
  int32_t width = 0;
  for (size_t k = 0; k < count; ++k) width += text[k] == '\t' ? 26 : 27;
  benchmark::DoNotOptimize(width);
  return {width, 50};
}

class CountingSink : public PrintPageSink {
 public:
  size_t pages = 0, pieces = 0;
  bool BeginPage(int32_t) override { return ++pages > 0; }
  bool EndPage() override { return true; }
  void PutText(int32_t, int32_t, const char* text, size_t count) override {
    benchmark::DoNotOptimize(text);
    pieces += count > 0;
  }
};

PrintLayout A4Layout() {
  PrintLayout layout;
  SetUpPrintLayout(2479, 3508, 300, 97, Measure, &layout);
  return layout;
}

// Lines of letters and blanks `lineLength` characters long on average, CR LF ended.
std::string Text(size_t size, size_t lineLength) {
  std::mt19937 random(7);
  std::string text;
  text.reserve(size + 2);
  while (text.size() < size) {
    size_t length = lineLength / 2 + random() % (lineLength + 1);
    for (size_t k = 0; k < length && text.size() < size; ++k)
      text += random() % 6 == 0 ? ' ' : static_cast<char>('a' + random() % 26);
    text += "\r\n";
  }
  text.resize(size);
  return text;
}

int32_t Lines(const std::string& text) {
  int32_t count = 1;
  for (char c : text) count += c == '\n';
  return count;
}

void RunPrint(benchmark::State& state, const std::string& text) {
  const PrintLayout layout = A4Layout();
  size_t measurements = 0;
  PrintMeasureFunction measure = [&](int32_t height, const char* t, size_t count) {
    ++measurements;
    return Measure(height, t, count);
  };
  CountingSink sink;
  for (auto _ : state) {
    sink = CountingSink();
    measurements = 0;
    PrintPages(text.data(), text.size(), Lines(text), layout, measure, sink);
  }
  bench::ReportBytes(state, text.size());
  state.counters["pages"] = static_cast<double>(sink.pages);
  state.counters["measures/piece"] = sink.pieces ? static_cast<double>(measurements) / sink.pieces : 0;
}

void BM_Memcpy(benchmark::State& state) { bench::RunMemcpy(state, Text(state.range(0), 70)); }
void BM_PrintShortLines(benchmark::State& state) { RunPrint(state, Text(state.range(0), 70)); }
void BM_PrintLongLines(benchmark::State& state) { RunPrint(state, Text(state.range(0), 2000)); }
// The short-line text with every tenth character a TAB, and the same text with a blank there.
std::string Tabbed(size_t size, char tab) {
  std::string text = Text(size, 70);
  for (size_t k = 9; k < text.size(); k += 10)
    if (text[k] != '\r' && text[k] != '\n') text[k] = tab;
  return text;
}
void BM_PrintTabs(benchmark::State& state) { RunPrint(state, Tabbed(state.range(0), '\t')); }
void BM_PrintNoTabs(benchmark::State& state) { RunPrint(state, Tabbed(state.range(0), ' ')); }
// The tabbed text with its TABs already turned into blanks: the same pages as BM_PrintTabs.
void BM_PrintTabsAsBlanks(benchmark::State& state) {
  const std::string tabbed = Tabbed(state.range(0), '\t');
  std::string text;
  size_t column = 0;
  for (char c : tabbed) {
    if (c == '\t') {
      text.append(PRINT_TAB_WIDTH - column % PRINT_TAB_WIDTH, ' ');
      column += PRINT_TAB_WIDTH - column % PRINT_TAB_WIDTH;
    } else {
      text += c;
      column = c == '\n' ? 0 : column + 1;
    }
  }
  RunPrint(state, text);
}
void BM_PrintOneLine(benchmark::State& state) { RunPrint(state, std::string(state.range(0), 'x')); }

template <bool literal>
void RunFit(benchmark::State& state) {
  const std::string line = Text(state.range(0) + 2, state.range(0) * 2).substr(0, state.range(0));
  const int32_t width = 2169;
  size_t measurements = 0;
  PrefixWidthFunction prefix = [&](size_t k) {
    ++measurements;
    return Measure(0, line.data(), k).width;
  };
  size_t cut = 0;
  for (auto _ : state) {
    measurements = 0;
    if (literal) {
      cut = line.size();
      while (cut > 0 && prefix(cut) > width) --cut;
    } else {
      cut = FitPrintPiece(line.size(), width, prefix);
    }
    benchmark::DoNotOptimize(cut);
  }
  state.counters["cut"] = static_cast<double>(cut);
  state.counters["measures"] = static_cast<double>(measurements);
}
void BM_FitBinary(benchmark::State& state) { RunFit<false>(state); }
void BM_FitLiteral(benchmark::State& state) { RunFit<true>(state); }

BENCHMARK(BM_Memcpy)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintShortLines)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintLongLines)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintTabs)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintNoTabs)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintTabsAsBlanks)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintOneLine)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitBinary)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FitLiteral)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Line-ending conversions on ordinary text, next to a plain memcpy of the same size.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/documents/line_endings.h"

namespace {

// Lines of 60 to 80 printable characters, each ending in `lineEnd`, cut to exactly `size` bytes.
std::string OrdinaryText(size_t size, const char* lineEnd) {
  std::mt19937 rng(12345);
  std::string text;
  text.reserve(size + 100);
  while (text.size() < size) {
    size_t lineLength = 60 + rng() % 21;
    for (size_t i = 0; i < lineLength; ++i) {
      unsigned r = rng() % 100;
      text += r < 16 ? ' ' : static_cast<char>('!' + rng() % 94);
    }
    text += lineEnd;
  }
  text.resize(size);
  return text;
}

void BM_ConvertToCrLf(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  std::string source = OrdinaryText(size, "\n");
  std::vector<char> destination(vorna::CrLfConvertedBound(source.data(), size) + 1);
  bool linuxFlag = false, nulFlag = false;
  for (auto _ : state) {
    size_t n = vorna::ConvertToCrLf(destination.data(), &source[0], size, &linuxFlag, &nulFlag);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  bench::ReportBytes(state, size);
}

void BM_ConvertToLf(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  std::string source = OrdinaryText(size, "\r\n");  // c_str() supplies source[size]
  std::vector<char> destination(size);
  for (auto _ : state) {
    size_t n = vorna::ConvertToLf(destination.data(), source.c_str(), size);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  bench::ReportBytes(state, size);
}

void BM_Memcpy(benchmark::State& state) {
  bench::RunMemcpy(state, OrdinaryText(static_cast<size_t>(state.range(0)), "\n"));
}

}  // namespace

BENCHMARK(BM_ConvertToCrLf)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertToLf)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);

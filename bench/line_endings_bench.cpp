// Line-ending conversions on ordinary text, next to a plain memcpy of the same size.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/documents/line_endings.h"

namespace {

// The source uses LF alone. The destination is one byte larger than CrLfConvertedBound gives, and
// the two flags are filled by ConvertToCrLf but never read here.
void BM_ConvertToCrLf(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  std::string source = bench::OrdinaryText(size, "\n");
  std::vector<char> destination(vorna::CrLfConvertedBound(source.data(), size) + 1);
  bool linuxFlag = false, nulFlag = false;
  for (auto _ : state) {
    size_t n = vorna::ConvertToCrLf(destination.data(), &source[0], size, &linuxFlag, &nulFlag);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  bench::ReportBytes(state, size);
}

// Throughput counts the CR LF source bytes, not the shorter output.
void BM_ConvertToLf(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  std::string source = bench::OrdinaryText(size, "\r\n");  // c_str() supplies source[size]
  std::vector<char> destination(size);
  for (auto _ : state) {
    size_t n = vorna::ConvertToLf(destination.data(), source.c_str(), size);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  bench::ReportBytes(state, size);
}

// The memcpy copies the LF text, the same input that BM_ConvertToCrLf reads.
void BM_Memcpy(benchmark::State& state) {
  bench::RunMemcpy(state, bench::OrdinaryText(static_cast<size_t>(state.range(0)), "\n"));
}

}  // namespace

// Each conversion runs at 1 MiB and 64 MiB, beside the memcpy of the same sizes.
BENCHMARK(BM_ConvertToCrLf)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertToLf)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);

// Shared pieces of the benchmarks: the bytes/s figure, and the memcpy of the same text that every
// throughput is set beside.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

// Reports `size` bytes handled per iteration.
inline void ReportBytes(benchmark::State& state, size_t size) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

// Copies the whole source once per iteration: the baseline of the benchmarks (BM_Memcpy).
inline void RunMemcpy(benchmark::State& state, const std::string& source) {
  const size_t size = source.size();
  std::vector<char> copy(size);
  for (auto _ : state) {
    std::memcpy(copy.data(), source.data(), size);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  ReportBytes(state, size);
}

}  // namespace bench

// Shared pieces of the benchmarks: the bytes/s figure, ordinary text, and the memcpy of the same
// text that every throughput is set beside.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace bench {

// Reports `size` bytes handled per iteration.
inline void ReportBytes(benchmark::State& state, size_t size) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

// Lines of 60 to 80 printable characters, each ending in `lineEnd`, cut to exactly `size` bytes.
inline std::string OrdinaryText(size_t size, const char* lineEnd) {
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

// Shared by the fuzz targets: a check that stops the run with a message; libFuzzer then saves the
// input that broke it.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vorna {

inline void FuzzFail(const char* file, int line, const char* condition) {
  std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
  std::abort();
}

}  // namespace vorna

#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::vorna::FuzzFail(__FILE__, __LINE__, #condition))

// 16-byte scans with SSE2 on x86: always on 64-bit builds, and on 32-bit builds without SSE2 in
// their baseline (the program still runs on processors before it) when the processor reports it.
// Functions that use it carry VORNA_SSE2_TARGET and are called only when ProcessorHasSse2().
#pragma once

#if defined(__SSE2__) || (defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__)))
#define VORNA_SSE2_BLOCKS 1
#include <emmintrin.h>
#if defined(__SSE2__)
#define VORNA_SSE2_TARGET
#else
#define VORNA_SSE2_TARGET __attribute__((target("sse2")))
#endif

namespace vorna {

inline bool ProcessorHasSse2() {
#if defined(__SSE2__)
  return true;
#else
  static const bool has = __builtin_cpu_supports("sse2");
  return has;
#endif
}

}  // namespace vorna
#endif

// Test support for the printed page: a made-up font and the cut as the layout defines it.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "core/printing/print_layout.h"

namespace vorna {

// A font for tests: each character has its own pitch in hundredths of the font's character
// height, the cell is as high as the characters. Prefix widths only grow.
struct TestFont {
  int32_t pitch[256];
  size_t calls = 0;
  size_t longest = 0;  // most characters measured at once

  static TestFont Fixed(int32_t pitch) {
    TestFont font;
    for (int32_t& p : font.pitch) p = pitch;
    return font;
  }
  static TestFont Uneven(unsigned seed) {
    TestFont font;
    std::mt19937 random(seed);
    for (int32_t& p : font.pitch) p = static_cast<int32_t>(random() % 120);  // zero widths too
    font.pitch[static_cast<unsigned char>(' ')] = 30;
    return font;
  }
  PrintExtent Measure(int32_t height, const char* text, size_t count) {
    ++calls;
    if (count > longest) longest = count;
    int64_t size = std::llabs(height);
    int64_t total = 0;
    for (size_t k = 0; k < count; ++k) total += pitch[static_cast<unsigned char>(text[k])];
    PrintExtent extent;
    extent.width = static_cast<int32_t>(std::min<int64_t>(total * size / 100, INT32_MAX));
    extent.height = static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX));
    return extent;
  }
  PrintMeasureFunction Function() {
    return [this](int32_t height, const char* text, size_t count) { return Measure(height, text, count); };
  }
};

// The search as the layout is defined: from the full length downwards, one measurement a step.
inline size_t LiteralFit(size_t count, int32_t width, const PrefixWidthFunction& prefixWidth) {
  for (size_t k = count; k > 0; --k)
    if (prefixWidth(k) <= width) return k;
  return 0;
}

}  // namespace vorna

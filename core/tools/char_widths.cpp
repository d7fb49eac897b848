#include "core/tools/char_widths.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace vorna {
namespace {

constexpr size_t ALL = 256;

// Every character once, from `first` on and around.
void Rotation(unsigned first, char* out) {
  for (unsigned k = 0; k < ALL; ++k) out[k] = static_cast<char>((k + first) & 0xFF);
}

}  // namespace

bool TakeCharWidths(const TextExtentsFunction& measure, CharWidthTable* table) {
  constexpr int32_t NO_LIMIT = std::numeric_limits<int32_t>::max();
  char text[ALL];
  int32_t extents[ALL];
  // Characters 0 to 255 in order: each step between two extents is the width of a character,
  // except that of character 0, which comes first. Its width is the last step of the same
  // characters rotated by one (1 to 255, then 0); the base is what is left of the first extent.
  Rotation(0, text);
  if (measure(text, ALL, NO_LIMIT, extents) != ALL) return false;
  for (size_t k = 1; k < ALL; ++k) table->widths[k] = extents[k] - extents[k - 1];
  int32_t first = extents[0];
  Rotation(1, text);
  if (measure(text, ALL, NO_LIMIT, extents) != ALL) return false;
  table->widths[0] = extents[ALL - 1] - extents[ALL - 2];
  table->base = first - table->widths[0];

  // The widths must give back every extent of texts in which each character follows each
  // other character once: the pairs of a de Bruijn sequence, measured in pieces that overlap by
  // one character, so that no pair falls between two pieces.
  std::vector<unsigned char> pairs;
  pairs.reserve(ALL * ALL + 1);
  for (unsigned a = 0; a < ALL; ++a) {
    pairs.push_back(static_cast<unsigned char>(a));
    for (unsigned b = a + 1; b < ALL; ++b) {
      pairs.push_back(static_cast<unsigned char>(a));
      pairs.push_back(static_cast<unsigned char>(b));
    }
  }
  pairs.push_back(0);
  std::vector<int32_t> measured(LINE_PIECE_LIMIT), expected(LINE_PIECE_LIMIT);
  for (size_t at = 0; at + 1 < pairs.size(); at += LINE_PIECE_LIMIT - 1) {
    size_t count = std::min(LINE_PIECE_LIMIT, pairs.size() - at);
    const char* piece = reinterpret_cast<const char*>(pairs.data() + at);
    if (measure(piece, count, NO_LIMIT, measured.data()) != count) return false;
    MeasureByWidths(*table, piece, count, NO_LIMIT, expected.data());
    if (!std::equal(measured.begin(), measured.begin() + static_cast<long>(count), expected.begin())) return false;
  }
  return true;
}

size_t MeasureByWidths(const CharWidthTable& table, const char* text, size_t count, int32_t limit,
                       int32_t* extents) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  int32_t width = table.base;
  for (size_t k = 0; k < count; ++k) {
    width += table.widths[bytes[k]];
    extents[k] = width;
    if (width > limit) return k;
  }
  return count;
}

}  // namespace vorna

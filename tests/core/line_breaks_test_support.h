// Test support for the line-break tools: a font model, the walk of Insert Line breaks as written
// (measuring the whole piece after every character) and Remove Line breaks step by step.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/tools/line_breaks.h"

namespace vorna {

// A font described by a width per character and an adjustment per pair of neighbours (negative
// adjustments make a longer text narrower, as kerning can).
struct Font {
  int32_t widths[256];
  std::function<int32_t(char, char)> pair = [](char, char) { return 0; };

  static Font Fixed(int32_t width) {
    Font font;
    for (int32_t& w : font.widths) w = width;
    return font;
  }
  int32_t Width(const std::string& text) const {
    int32_t total = 0;
    for (size_t k = 0; k < text.size(); ++k) {
      total += widths[static_cast<unsigned char>(text[k])];
      if (k > 0) total += pair(text[k - 1], text[k]);
    }
    return total;
  }
};

// The walk as written: the piece is measured whole after every character. A CR always joins the
// piece, even a full one.
inline std::string LiteralInsert(const std::string& text, const Font& font, int32_t widthLimit) {
  const size_t length = text.size();
  std::string result, piece;
  size_t breakLength = 0, breakIndex = 0;
  bool skip = false;
  size_t examined = 0;
  size_t i = 0;
  while (i < length) {
    if (++examined > 2 * length || i > length + 1) break;
    char c = text[i];
    if (c == '\r') {
      piece += c;
      ++i;
      continue;
    }
    if (c == '\n' || piece.size() >= LINE_PIECE_LIMIT) {
      piece += c;
      if (c != '\n') piece += "\r\n";
      result += piece;
      piece.clear();
      breakLength = 0;
      ++i;
      continue;
    }
    if (c == ' ' || c == '\t') {
      breakLength = piece.size();
      breakIndex = i;
      skip = true;
    }
    piece += c;
    if (font.Width(piece) <= widthLimit) {
      ++i;
      continue;
    }
    if (breakLength == 0) {
      breakLength = piece.size();
      breakIndex = i + 1;
      skip = false;
    }
    result.append(piece, 0, breakLength);
    if (i + 2 < length && text[i + 1] == '\r' && text[i + 2] == '\n') {
      skip = false;
    } else {
      result += "\r\n";
    }
    piece.clear();
    i = breakIndex + (skip ? 1 : 0);
    breakLength = 0;
  }
  return result + piece;
}

// Each LF replaced and its CR removed by moving the rest of the text, searching on from the blank.
inline std::string LiteralRemove(std::string text) {
  if (text.empty()) return text;
  size_t from = 0;
  for (size_t lf; (lf = text.find('\n', from)) != std::string::npos;) {
    if (lf == text.size() - 1) break;
    text[lf] = ' ';
    if (lf > 0 && text[lf - 1] == '\r') {
      text.erase(lf - 1, 1);
      --lf;
    }
    from = lf;
  }
  if (text.back() != '\n') text += "\r\n";
  return text;
}

// The prefix extents of text[0..count) in `font` through the first one beyond `limit`, or all of
// them with `fillAll`; without it the rest hold garbage, which a caller must not read. Returns
// the number of characters that fit.
inline size_t MeasureExtents(const Font& font, bool fillAll, const char* text, size_t count, int32_t limit,
                             int32_t* extents) {
  int32_t total = 0;
  size_t fit = count;
  for (size_t k = 0; k < count; ++k) {
    total += font.widths[static_cast<unsigned char>(text[k])];
    if (k > 0) total += font.pair(text[k - 1], text[k]);
    extents[k] = total;
    if (total > limit && fit == count) {
      fit = k;
      if (!fillAll) break;
    }
  }
  if (!fillAll) {
    for (size_t k = fit + 1; k < count; ++k) extents[k] = (k % 2) ? -1000000 : 1000000;
  }
  return fit;
}

}  // namespace vorna

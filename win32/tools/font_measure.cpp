#include "tools/font_measure.h"

namespace {

// True when every byte is one character both in the system's code page and in that of the
// font's character set (the one the measuring call converts with).
bool SingleByteCharacters(HDC dc) {
  CPINFO info;
  if (!GetCPInfo(CP_ACP, &info) || info.MaxCharSize != 1) return false;
  CHARSETINFO charset;
  UINT_PTR set = static_cast<UINT_PTR>(GetTextCharset(dc));
  if (TranslateCharsetInfo(reinterpret_cast<DWORD*>(set), &charset, TCI_SRCCHARSET) &&
      (!GetCPInfo(charset.ciACP, &info) || info.MaxCharSize != 1)) {
    return false;
  }
  return true;
}

}  // namespace

size_t MeasureInFont(HDC dc, const char* text, size_t count, int32_t limit, int32_t* extents) {
  SIZE size;
  if (!GetTextExtentExPointA(dc, text, static_cast<int>(count), 0, nullptr, extents, &size)) {
    for (size_t k = 0; k < count; ++k) extents[k] = 0;
    return count;
  }
  size_t k = 0;
  while (k < count && extents[k] <= limit) ++k;
  return k;
}

bool TakeFontWidths(HDC dc, vorna::CharWidthTable* table) {
  if (!dc || !SingleByteCharacters(dc)) return false;
  vorna::TextExtentsFunction measure = [dc](const char* text, size_t count, int32_t limit, int32_t* extents) {
    return MeasureInFont(dc, text, count, limit, extents);
  };
  return vorna::TakeCharWidths(measure, table);
}

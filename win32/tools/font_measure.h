// Measuring text in the font selected into a device context, for Insert Line breaks: with the
// system's measuring call, or from a table of the font's character widths taken once.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "core/tools/char_widths.h"

// Widths of text[0..count) with GetTextExtentExPointA (a tab or CR is one character of the
// font), as a vorna::TextExtentsFunction: every entry filled, the index of the first above
// `limit` returned. When nothing can be measured, the piece is taken as fitting.
size_t MeasureInFont(HDC dc, const char* text, size_t count, int32_t limit, int32_t* extents);

// Fills `table` with the widths of the font selected into `dc`. False when the table cannot give
// the same widths as MeasureInFont for every text: a code page of more than one byte per
// character, or widths that depend on the neighbouring characters.
bool TakeFontWidths(HDC dc, vorna::CharWidthTable* table);

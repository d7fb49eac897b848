// Text widths from a table of character widths: a font measured once, then any number of
// pieces of text measured without asking the font again.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/tools/line_breaks.h"

namespace vorna {

// The width of the first k + 1 characters of a text is `base` plus the widths of those
// characters: `base` holds what the font adds once per text (an overhang, for instance).
struct CharWidthTable {
  int32_t base = 0;
  int32_t widths[256] = {};
};

// Takes the widths of all 256 characters from `measure` (a few calls over every character in
// several orders) and checks that they add up to exactly what `measure` gives for texts made of
// them. False when they do not (the font measures a character differently by its neighbours, or
// `measure` failed): the table cannot stand in for the measuring call then.
bool TakeCharWidths(const TextExtentsFunction& measure, CharWidthTable* table);

// The same contract as a TextExtentsFunction, from the table: fills extents[k] with the width of
// text[0..k] up to and including the first entry greater than `limit`, and returns its index
// (count when every entry fits; then all count entries are filled).
size_t MeasureByWidths(const CharWidthTable& table, const char* text, size_t count, int32_t limit,
                       int32_t* extents);

}  // namespace vorna

#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/common/buffer_growth.h"

namespace vorna {

// Longest piece InsertLineBreaks builds before it forces a break.
constexpr size_t LINE_PIECE_LIMIT = 1020;

// Measures text[0..count) in the edit view's font, as GetTextExtentExPointA does with a maximum
// extent: fills extents[k] with the width of the first k + 1 characters (a tab or CR counts as
// one character of the font, not expanded) and returns the index of the first entry greater
// than `limit` (count when there is none). The entries up to and including that one must be
// filled; with `limit` INT32_MAX, all `count` of them. count is 1 to LINE_PIECE_LIMIT.
using TextExtentsFunction =
    std::function<size_t(const char* text, size_t count, int32_t limit, int32_t* extents)>;

// Cuts every line of text[0..length) wider than widthLimit into lines with hard CR LF breaks,
// at the last blank or tab before the character that crossed the limit (the blank or tab is
// dropped), or after that character when there is none. A line exceeded only by its last
// character before CR LF stays whole; a piece that holds LINE_PIECE_LIMIT characters (CRs
// included) without an LF is cut by force after the next character other than a CR (a CR always
// joins the piece, so a line of exactly LINE_PIECE_LIMIT characters before CR LF stays whole). `measure` is called once
// for each piece start, and once more for a piece whose first too wide entry is at a CR.
// The result and a terminating zero go to `output`, grown as needed (first to
// length + 2 * (length / 80) + 128 bytes, then geometrically); *resultLength receives the
// result's length. False when `output` cannot grow (its contents are then not a result).
bool InsertLineBreaks(const char* text, size_t length, int32_t widthLimit,
                      const TextExtentsFunction& measure, GrowBuffer& output,
                      size_t* resultLength);

// Joins all lines into one, in place: every LF except one that ends the text becomes a blank and
// loses the CR directly before it; the result ends with exactly one line break (CR LF appended
// when the text did not end with an LF). An empty text stays empty and untouched. Writes a
// terminating zero and returns the new length. Capacity needed: length + 3 bytes.
size_t RemoveLineBreaks(char* text, size_t length);

// True when RemoveLineBreaks changes text[0..length): it is not empty and is not already one line
// that ends with its only LF.
bool RemoveLineBreaksChanges(const char* text, size_t length);

}  // namespace vorna

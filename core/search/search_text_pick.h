#pragma once
#include <cstdint>

namespace vorna {

constexpr int32_t PICK_SELECTION_MAX = 64;  // longer selections count as none
constexpr int32_t PICK_LINE_MIN = 3;        // lines shorter or longer than these are not looked at
constexpr int32_t PICK_LINE_MAX = 512;
constexpr int32_t PICK_COLUMN_MAX = 512;
constexpr int32_t PICK_TEXT_MIN = 2;        // the proposed search text: 2 to 84 characters
constexpr int32_t PICK_TEXT_MAX = 84;

// The selection length the pick works with: end - start when end is after start and that is at
// most 64, otherwise 0 (no selection).
int32_t PickSelectionLength(int32_t start, int32_t end);

// Whether the line holding the selection start is worth copying: with no selection (selLength
// 0) a line of fewer than 3 or more than 512 characters is not.
bool PickLineLengthAllowed(int32_t lineLength, int32_t selLength);

// The search text proposed from the edit view, found in the copy of the line holding the
// selection start (line[0, n)). col is the selection start within the line, selLength as given by
// PickSelectionLength. With a selection the text runs from col for selLength characters, cut at
// the line's end; without one it is the run of ASCII letters and digits holding the character
// at col (none when that character is no letter or digit). Nothing is proposed for n below 3 or
// above 512, a line starting with a zero byte, col below 0 or above 512, or a text outside 2 to 84
// characters.
struct SearchTextPick {
  bool found = false;
  int32_t start = 0;   // offset of the text in line
  int32_t length = 0;
};
SearchTextPick PickSearchText(const char* line, int32_t n, int32_t col, int32_t selLength);

}  // namespace vorna

/*
 * Chooses the text to propose for a search. PickSelectionLength and PickLineLengthAllowed set the
 * limits, and PickSearchText then takes either the selection or the word around col and checks the
 * length of the result.
 */
#include "core/search/search_text_pick.h"

namespace vorna {

namespace {

// Only ASCII letters and digits count, so underscores and bytes above 127 end a word.
bool IsWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

int32_t PickSelectionLength(int32_t start, int32_t end) {
  if (end <= start) return 0;
  // The length is computed in 64 bits so that end - start cannot overflow when the two int32
  // values lie far apart.
  int64_t length = static_cast<int64_t>(end) - start;
  return length > PICK_SELECTION_MAX ? 0 : static_cast<int32_t>(length);
}

bool PickLineLengthAllowed(int32_t lineLength, int32_t selLength) {
  if (selLength != 0) return true;
  return lineLength >= PICK_LINE_MIN && lineLength <= PICK_LINE_MAX;
}

SearchTextPick PickSearchText(const char* line, int32_t n, int32_t col, int32_t selLength) {
  SearchTextPick pick;
  if (n < PICK_LINE_MIN || n > PICK_LINE_MAX || line[0] == 0) return pick;
  if (col < 0 || col > PICK_COLUMN_MAX) return pick;
  int32_t start = col, end = col;
  if (col > n) {
    // The start lies beyond the copied characters: nothing to take.
  } else if (selLength > 0) {
    // Example: col 5, selLength 10, n 12 gives n - col = 7; 10 is not below 7, so end is 12 and
    // the text is 7 characters.
    end = selLength < n - col ? col + selLength : n;
  } else if (col < n && IsWordCharacter(line[col])) {
    while (start > 0 && IsWordCharacter(line[start - 1])) --start;
    while (end < n && IsWordCharacter(line[end])) ++end;
  }
  int32_t length = end - start;
  if (length < PICK_TEXT_MIN || length > PICK_TEXT_MAX) return pick;
  pick.found = true;
  pick.start = start;
  pick.length = length;
  return pick;
}

}  // namespace vorna

/*
 * Keeps the seven-slot search history, most recent first, in place in one fixed array.
 * PushSearchHistory moves or inserts a text at the top by shifting whole slots.
 * CleanSearchHistoryForList closes gaps and empties duplicates while it builds the drop-down list.
 */
#include "core/search/search_history.h"

#include <cstring>

#include "core/common/strings.h"

namespace vorna {

void PushSearchHistory(SearchHistoryTexts& history, const char* searchText,
                       const CaseFoldTable& fold) {
  int found = SEARCH_HISTORY_ENTRIES;  // not found: the last entry is the one overwritten
  for (int i = 0; i < SEARCH_HISTORY_ENTRIES; ++i) {
    if (EqualNoCase(history[i], searchText, fold)) {
      found = i;
      break;
    }
  }
  if (found == 0) return;
  // Example: a match in slot 3 moves slots 0 to 2 down to 1 to 3, and the old slot 3 is
  // overwritten. With no match, slots 0 to 5 move down and slot 6 is lost.
  int overwritten = found < SEARCH_HISTORY_ENTRIES ? found : SEARCH_HISTORY_ENTRIES - 1;
  for (int i = overwritten; i > 0; --i) std::memcpy(history[i], history[i - 1], SEARCH_HISTORY_TEXT_SIZE);
  CopyBounded(history[0], SEARCH_HISTORY_TEXT_SIZE, searchText);
}

std::vector<std::string> CleanSearchHistoryForList(SearchHistoryTexts& history) {
  std::vector<std::string> list;
  for (int i = 0; i < SEARCH_HISTORY_ENTRIES; ++i) {
    if (i > 0 && history[i][0] == 0) {
      for (int j = i + 1; j < SEARCH_HISTORY_ENTRIES; ++j)
        std::memcpy(history[j - 1], history[j], SEARCH_HISTORY_TEXT_SIZE);
      history[SEARCH_HISTORY_ENTRIES - 1][0] = 0;
      if (history[i][0] == 0) break;
    }
    list.emplace_back(history[i]);
    // Emptied duplicates become gaps, and the check above closes them when the loop reaches them,
    // so the list holds each exact text once.
    for (int j = i + 1; j < SEARCH_HISTORY_ENTRIES; ++j)
      if (std::strcmp(history[j], history[i]) == 0) history[j][0] = 0;
  }
  return list;
}

}  // namespace vorna

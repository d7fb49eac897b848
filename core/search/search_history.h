#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "core/common/case_fold.h"

namespace vorna {

constexpr int SEARCH_HISTORY_ENTRIES = 7;
constexpr size_t SEARCH_HISTORY_TEXT_SIZE = 256;  // 255 characters and the terminator

// The search history, most recent first (entries 1 to 7 are [0] to [6]).
using SearchHistoryTexts = char[SEARCH_HISTORY_ENTRIES][SEARCH_HISTORY_TEXT_SIZE];

// Puts searchText at the top. An entry equal to it without regard to case (through the fold
// table) is taken out and the entries above it move down one place; without one, the last entry
// is dropped. Nothing changes when the top entry already equals it (even in another case). Else
// the top entry then holds searchText as given (cut to 255 characters).
void PushSearchHistory(SearchHistoryTexts& history, const char* searchText,
                       const CaseFoldTable& fold);

// The cleaning rule of the Find dialog's drop-down list. Returns the texts to add to the list,
// in order: the first entry always (even empty), then each later entry that is not empty. An
// empty later entry closes its gap by moving the entries after it up one place; when the entry
// is still empty after that, no more texts are added. After each entry is taken, the later
// entries that equal it exactly (case included) are emptied. Gap closing and duplicate removal
// change the history itself.
std::vector<std::string> CleanSearchHistoryForList(SearchHistoryTexts& history);

}  // namespace vorna

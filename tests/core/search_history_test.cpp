/*
 * Checks how the search history of SEARCH_HISTORY_ENTRIES fixed-size text slots is updated.
 * PushSearchHistory puts a text on top, matching existing entries without case through the western
 * fold table. CleanSearchHistoryForList empties exact duplicates, closes gaps and returns the
 * texts to list. Fill writes a case's texts over slots pre-filled with 0x5A bytes, so stray bytes
 * after each terminator are present during every call. Read turns the slots back into strings for
 * comparison.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/common/case_fold.h"
#include "core/search/search_history.h"

namespace vorna {
namespace {

using Entries = std::vector<std::string>;  // seven texts, most recent first

void Fill(SearchHistoryTexts& history, const Entries& entries) {
  ASSERT_EQ(entries.size(), static_cast<size_t>(SEARCH_HISTORY_ENTRIES));
  std::memset(history, 0x5A, sizeof history);  // garbage behind each terminator
  for (int i = 0; i < SEARCH_HISTORY_ENTRIES; ++i) std::strcpy(history[i], entries[i].c_str());
}

Entries Read(const SearchHistoryTexts& history) {
  Entries entries;
  for (int i = 0; i < SEARCH_HISTORY_ENTRIES; ++i) entries.emplace_back(history[i]);
  return entries;
}

TEST(PushSearchHistoryTest, Cases) {
  const CaseFoldTable western = WesternCaseFoldTable();
  struct PushCase {
    const char* name;
    Entries before;
    const char* text;
    Entries after;
  };
  // Push matches without case. An entry equal to the new text in the fold is taken out and the
  // typed form goes on top. Entries above it move down one, and those below keep their place. If
  // the match is already on top, nothing changes, not even its case. Only a text with no match
  // pushes the last entry out.
  const PushCase cases[] = {
      {"new text: all move down, the last is dropped",
       {"a", "b", "c", "d", "e", "f", "g"}, "new", {"new", "a", "b", "c", "d", "e", "f"}},
      {"already on top: nothing changes",
       {"a", "b", "c", "", "", "", ""}, "a", {"a", "b", "c", "", "", "", ""}},
      {"on top in another case: nothing changes, the old case stays",
       {"Find", "b", "", "", "", "", ""}, "FIND", {"Find", "b", "", "", "", "", ""}},
      {"further down in another case: moves up as typed, the rest keeps its place",
       {"a", "b", "c", "Word", "e", "f", "g"}, "wORD", {"wORD", "a", "b", "c", "e", "f", "g"}},
      {"the last entry moves up",
       {"a", "b", "c", "d", "e", "f", "g"}, "G", {"G", "a", "b", "c", "d", "e", "f"}},
      {"accented capitals match their small forms",
       {"x", "caf\xE9", "", "", "", "", ""}, "CAF\xC9", {"CAF\xC9", "x", "", "", "", "", ""}},
      {"into an empty history",
       {"", "", "", "", "", "", ""}, "first", {"first", "", "", "", "", "", ""}},
      {"gaps move down with the rest",
       {"a", "", "b", "", "", "", "c"}, "z", {"z", "a", "", "b", "", "", ""}},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.name);
    SearchHistoryTexts history;
    Fill(history, c.before);
    PushSearchHistory(history, c.text, western);
    EXPECT_EQ(Read(history), c.after);
  }
}

TEST(PushSearchHistoryTest, OverlongTextIsCut) {
  const CaseFoldTable western = WesternCaseFoldTable();
  SearchHistoryTexts history;
  Fill(history, {"", "", "", "", "", "", ""});
  std::string longText(400, 'x');
  PushSearchHistory(history, longText.c_str(), western);
  // 400 bytes overflow a slot, so the stored text keeps SEARCH_HISTORY_TEXT_SIZE - 1 bytes,
  // leaving room for the terminator.
  EXPECT_EQ(std::string(history[0]), std::string(SEARCH_HISTORY_TEXT_SIZE - 1, 'x'));
}

TEST(CleanSearchHistoryForListTest, Cases) {
  struct CleanCase {
    const char* name;
    Entries before;
    Entries list;
    Entries after;
  };
  // Unlike push, cleaning compares with case, so Foo, foo and FOO all stay. Gaps close one at a
  // time. Two empty slots in a row, or a duplicate emptied beside a gap, end the list. For
  // example, a, a, "", b lists only a, yet the history still pulls b up to the third slot.
  const CleanCase cases[] = {
      {"full history without duplicates",
       {"a", "b", "c", "d", "e", "f", "g"}, {"a", "b", "c", "d", "e", "f", "g"},
       {"a", "b", "c", "d", "e", "f", "g"}},
      {"empty history: the empty first entry only",
       {"", "", "", "", "", "", ""}, {""}, {"", "", "", "", "", "", ""}},
      {"empty first entry is listed, the rest follows",
       {"", "a", "b", "", "", "", ""}, {"", "a", "b"}, {"", "a", "b", "", "", "", ""}},
      {"single gaps close",
       {"a", "", "b", "c", "", "d", ""}, {"a", "b", "c", "d"}, {"a", "b", "c", "d", "", "", ""}},
      {"exact duplicates are emptied and their gaps closed",
       {"a", "b", "a", "c", "b", "d", "e"}, {"a", "b", "c", "d", "e"},
       {"a", "b", "c", "d", "e", "", ""}},
      {"duplicates differing in case stay",
       {"Foo", "foo", "FOO", "", "", "", ""}, {"Foo", "foo", "FOO"},
       {"Foo", "foo", "FOO", "", "", "", ""}},
      {"two gaps in a row end the list; the history keeps the later text one place up",
       {"a", "", "", "b", "", "", ""}, {"a"}, {"a", "", "b", "", "", "", ""}},
      {"a duplicate next to a gap ends the list there",
       {"a", "a", "", "b", "", "", ""}, {"a"}, {"a", "", "b", "", "", "", ""}},
  };
  for (const CleanCase& c : cases) {
    SCOPED_TRACE(c.name);
    SearchHistoryTexts history;
    Fill(history, c.before);
    EXPECT_EQ(CleanSearchHistoryForList(history), c.list);
    EXPECT_EQ(Read(history), c.after);
  }
}

}  // namespace
}  // namespace vorna

// Find, Find Next, the search history, the proposed search text and the locale fold table, with
// the main window hosted in-process.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/commands.h"
#include "appearance/appearance.h"
#include "resources/resource.h"
#include "search/search_commands.h"
#include "search/search_state.h"
#include "settings/settings_state.h"
#include "view/buffers.h"
#include "view/edit_view.h"
#include "view/window_state.h"
#include "support/in_process.h"

using vt::InProcessVorna;
using vt::RunScript;
using vt::Selection;
using vt::SetView;

namespace {

using Selected = std::pair<DWORD, DWORD>;

// Zeroes every slot before copying, so the slots after the given entries read as empty strings,
// the way the tests below expect gaps and unused places to look.
void SetHistory(const std::vector<std::string>& entries) {
  std::memset(Settings.SearchHistory, 0, sizeof Settings.SearchHistory);
  for (size_t i = 0; i < entries.size(); ++i) std::strcpy(Settings.SearchHistory[i], entries[i].c_str());
}

// Returns one string per slot of Settings.SearchHistory, empty ones included, so comparisons cover
// the whole array: the tests below compare seven entries.
std::vector<std::string> History() {
  std::vector<std::string> entries;
  for (const auto& entry : Settings.SearchHistory) entries.push_back(entry);
  return entries;
}

// What the Find dialog showed when it opened.
struct FindDialogSeen {
  std::string field;
  std::vector<std::string> items;
  bool matchCase = false;
  // True only when the keyboard focus is on the edit field and all of its text is selected.
  bool fieldFocusedAndSelected = false;
  bool appIcon = false;
};

// The combo box IDC_FINDTEXT holds its edit control as child 1001; typing and reading the proposed
// text go through that control.
HWND FindField(HWND dialog) { return GetDlgItem(GetDlgItem(dialog, IDC_FINDTEXT), 1001); }

void NoteFindDialog(HWND dialog, FindDialogSeen* seen) {
  HWND field = FindField(dialog);
  seen->field = vt::WindowText(field);
  seen->items = vt::ComboItems(GetDlgItem(dialog, IDC_FINDTEXT));
  seen->matchCase = vt::Checked(dialog, IDC_MATCHCASE);
  seen->fieldFocusedAndSelected = vt::FocusOf(dialog) == field && vt::AllSelected(field);
  // TrayIconHandle is tested first, so a null handle gives false even when WM_GETICON also returns
  // null.
  seen->appIcon =
      TrayIconHandle && reinterpret_cast<HICON>(SendMessageA(dialog, WM_GETICON, ICON_BIG, 0)) == TrayIconHandle;
}

// A step for the Find dialog: notes what it shows (when asked), then types `text`, sets Match
// case and presses OK.
vt::DialogStep AnswerFind(FindDialogSeen* seen, const std::string& text, bool matchCase) {
  // Captures `text` by value, so the step stays valid after the caller's string is gone. Noting
  // comes before typing, so `seen->field` holds the proposal and not the typed text.
  return [seen, text, matchCase](HWND dialog) {
    if (seen) NoteFindDialog(dialog, seen);
    SendMessageA(FindField(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    vt::SetChecked(dialog, IDC_MATCHCASE, matchCase);
    vt::ClickButton(dialog, IDOK);
  };
}

}  // namespace

TEST(SearchFind, ProposesTheWordAtTheCaretShowsTheHistoryAndFindsTheNextOccurrence) {
  InProcessVorna app;
  // Characters 4 to 8 are "hello", so caret 6 lies inside it.
  SetView("say hello\r\nsay Hello again\r\n", 6, 6);  // the caret inside "hello"
  // Gaps and a repeat of "alpha" and "Beta" in the history, which opening the dialog compacts.
  SetHistory({"alpha", "", "Beta", "alpha", "gamma", "", "Beta"});
  FindDialogSeen seen;
  vt::ScriptRun run = RunScript(IDM_FIND, {[&](HWND dialog) {
                                  NoteFindDialog(dialog, &seen);
                                  vt::ClickButton(dialog, IDCANCEL);
                                }});
  EXPECT_EQ(run.handled, 1);
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(seen.field, "hello");
  EXPECT_EQ(seen.items, (std::vector<std::string>{"alpha", "Beta", "gamma"}));  // no gaps, no duplicates
  EXPECT_FALSE(seen.matchCase);
  EXPECT_TRUE(seen.fieldFocusedAndSelected);
  EXPECT_TRUE(seen.appIcon);
  // The list's gaps and duplicates are gone from the history itself.
  EXPECT_EQ(History(), (std::vector<std::string>{"alpha", "Beta", "gamma", "", "", "", ""}));
  EXPECT_EQ(Selection(), Selected(6, 6));

  // Now with OK on the proposed word: the next occurrence (any case) is selected.
  run = RunScript(IDM_FIND, {AnswerFind(nullptr, "HELLO", false)});
  EXPECT_EQ(run.handled, 1);
  EXPECT_EQ(run.strays, 0);
  // The search starts from the caret at 6, so the "hello" at 4 is passed and "Hello" at 15..20 on
  // the second line is selected.
  EXPECT_EQ(Selection(), Selected(15, 20));
  EXPECT_EQ(vt::StatusText(1), "2:5");
  // The new search text goes to the top and the earlier entries move down one slot.
  EXPECT_EQ(History(), (std::vector<std::string>{"HELLO", "alpha", "Beta", "gamma", "", "", ""}));
}

TEST(SearchFind, EmptyOkKeepsTheDialogOpen) {
  InProcessVorna app;
  SetView("one two one", 0, 0);
  bool openAfterEmptyOk = false;
  vt::ScriptRun run = RunScript(IDM_FIND, {[&](HWND dialog) {
                                  SendMessageA(FindField(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
                                  // The dialog is expected to stay visible after OK with an empty
                                  // field, so this same step can go on to type "two".
                                  vt::Press(dialog, IDOK);
                                  openAfterEmptyOk = IsWindowVisible(dialog) != FALSE;
                                  SendMessageA(FindField(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("two"));
                                  vt::ClickButton(dialog, IDOK);
                                }});
  EXPECT_TRUE(openAfterEmptyOk);
  EXPECT_EQ(run.strays, 0);
  // "two" is characters 4..7 of "one two one".
  EXPECT_EQ(Selection(), Selected(4, 7));
  // The empty attempt left no entry: "two" is first.
  EXPECT_STREQ(Settings.SearchHistory[0], "two");
}

TEST(SearchFind, HistoryEntryTypedInAnotherCaseMovesToTheTop) {
  InProcessVorna app;
  SetView("xx hello", 0, 0);
  SetHistory({"alpha", "Hello", "beta"});
  RunScript(IDM_FIND, {AnswerFind(nullptr, "HELLO", false)});
  // The entry "Hello" is replaced, not kept beside "HELLO": entries differing only in case count
  // as one, and the typed case wins.
  EXPECT_EQ(History(), (std::vector<std::string>{"HELLO", "alpha", "beta", "", "", "", ""}));
  EXPECT_EQ(Selection(), Selected(3, 8));
}

TEST(SearchFind, MatchCaseIsKeptBetweenDialogs) {
  InProcessVorna app;
  SetView("Apple apple APPLE apple", 0, 0);
  vt::ScriptRun run = RunScript(IDM_FIND, {AnswerFind(nullptr, "apple", true)});
  EXPECT_EQ(run.strays, 0);
  // MatchCase is global state that outlives the dialog, which is what the next dialog shows as
  // checked.
  EXPECT_TRUE(MatchCase);
  // With Match case, "Apple" at 0 is passed and "apple" at 6..11 is selected.
  EXPECT_EQ(Selection(), Selected(6, 11));

  FindDialogSeen seen;
  RunScript(IDM_FIND, {AnswerFind(&seen, "APPLE", true)});
  EXPECT_TRUE(seen.matchCase);
  EXPECT_EQ(seen.field, "apple");  // the selection "apple" is proposed
  // The search starts at the selection's end, 11, and finds the capitals at 12..17.
  EXPECT_EQ(Selection(), Selected(12, 17));

  RunScript(IDM_FIND, {AnswerFind(nullptr, "APPLE", false)});
  EXPECT_FALSE(MatchCase);
  // Without Match case the next occurrence after 17 is "apple" at 18..23.
  EXPECT_EQ(Selection(), Selected(18, 23));
}

TEST(SearchFind, NothingFoundSaysSoAndKeepsTheSelection) {
  InProcessVorna app;
  SetView("some text here", 5, 9);
  std::string caption, text;
  // Two steps: the Find dialog, then the message box saying nothing was found.
  vt::ScriptRun run = RunScript(IDM_FIND, {AnswerFind(nullptr, "absent", false), vt::ReadBox(&caption, &text)});
  EXPECT_EQ(run.handled, 2);
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(text, "Text not found!");
  EXPECT_EQ(caption, Settings.ProgramCaption);
  EXPECT_EQ(Selection(), Selected(5, 9));
  EXPECT_EQ(SearchBeepCount, 1);  // the search from the selection's end wrapped to the top
  // An unsuccessful search is still recorded in the history.
  EXPECT_STREQ(Settings.SearchHistory[0], "absent");
}

TEST(SearchFind, CancelSearchesNothingButKeepsTheProposal) {
  InProcessVorna app;
  SetView("find the word", 6, 6);
  vt::ScriptRun run = RunScript(IDM_FIND, {[](HWND dialog) { vt::ClickButton(dialog, IDCANCEL); }});
  EXPECT_EQ(run.strays, 0);
  // Cancel still leaves the proposal for the caret in "the" (characters 5..7) as the search text,
  // yet adds no history entry.
  EXPECT_STREQ(Settings.SearchText, "the");
  EXPECT_EQ(Selection(), Selected(6, 6));
  EXPECT_STREQ(Settings.SearchHistory[0], "");
}

TEST(SearchFind, FindNextWalksThroughTheOccurrencesAndWrapsOnceWithABeep) {
  InProcessVorna app;
  SetView("one two One two one", 0, 0);
  std::strcpy(Settings.SearchText, "one");
  struct Expected {
    Selected selection;
    int beeps;
  } steps[] = {{{0, 3}, 0}, {{8, 11}, 0}, {{16, 19}, 0}, {{0, 3}, 1}, {{8, 11}, 1}};
  for (const Expected& step : steps) {
    vt::ScriptRun run = RunScript(IDM_FINDNEXT);
    EXPECT_EQ(run.strays, 0);
    EXPECT_EQ(Selection(), step.selection);
    EXPECT_EQ(SearchBeepCount, step.beeps);
  }
  // SearchPos is left at the end of the last selection, 11.
  EXPECT_EQ(SearchPos, 11);

  // With Match case the capitalised one is passed over.
  MatchCase = true;
  RunScript(IDM_FINDNEXT);
  EXPECT_EQ(Selection(), Selected(16, 19));
}

TEST(SearchFind, FindNextOutcomes) {
  struct Case {
    const char* name;
    const char* text;
    DWORD start, end;
    const char* search;
    const char* message;  // the message box, or "" for none
    Selected selection;
    int beeps;
  } cases[] = {
      {"occurrence at the very end", "abc xyz", 2, 2, "xyz", "", {4, 7}, 0},
      {"from the end wraps", "xyz abc", 7, 7, "xyz", "", {0, 3}, 1},
      {"none from the top: no beep", "abc", 0, 0, "q", "Text not found!", {0, 0}, 0},
      {"none from elsewhere: beep", "abc", 1, 2, "q", "Text not found!", {1, 2}, 1},
      {"search after the selection", "abab", 0, 2, "ab", "", {2, 4}, 0},
      {"empty search text: nothing", "abc", 1, 1, "", "", {1, 1}, 0},
  };
  // One in-process app serves every case, so each case resets the view, the search text and the
  // beep count itself.
  InProcessVorna app;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetView(c.text, c.start, c.end);
    std::strcpy(Settings.SearchText, c.search);
    SearchBeepCount = 0;
    std::string message;
    std::vector<vt::DialogStep> steps;
    // A step to read the message box is queued only for cases that expect one.
    if (*c.message) steps.push_back(vt::ReadBox(nullptr, &message));
    vt::ScriptRun run = RunScript(IDM_FINDNEXT, steps);
    EXPECT_EQ(run.strays, 0);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(Selection(), c.selection);
    EXPECT_EQ(SearchBeepCount, c.beeps);
  }
}

TEST(SearchFind, NoMemoryForTheCopyReportsOnlyThat) {
  InProcessVorna app;
  std::string text(WorkBufferCapacity() + 1000, 'x');
  text += " needle";
  SetView(text, 0, 0);
  std::strcpy(Settings.SearchText, "needle");
  // Caps the store's limit at its current capacity while the text is larger than that capacity, so
  // the copy needed for the search cannot be made.
  WorkBufferStore.limit = WorkBufferStore.capacity;
  std::string message;
  vt::ScriptRun run = RunScript(IDM_FINDNEXT, {vt::ReadBox(nullptr, &message)});
  // Restored before any check, so the cap does not carry over to whatever runs next.
  WorkBufferStore.limit = INT32_MAX;
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(message, "Memory Error");
  EXPECT_EQ(Selection(), Selected(0, 0));
}

// The proposal of Find and Replace, read straight from SearchTextFromView.
TEST(SearchFind, ProposedSearchText) {
  // run85 and run84 straddle the word-length bound, long520 exceeds a 512-character line, and
  // sel65 is 6 + 59 = 65 characters.
  const std::string run85(85, 'k'), run84(84, 'k'), long520(520, 'w'), sel65 = "first " + std::string(59, 'z');
  struct Case {
    const char* name;
    std::string text;
    DWORD start, end;
    const char* expected;  // nullptr: nothing proposed
  } cases[] = {
      {"caret inside a word", "say hello there", 6, 6, "hello"},
      {"caret on the word's first letter", "say hello there", 4, 4, "hello"},
      {"caret right after a word", "say hello there", 9, 9, nullptr},
      {"one-letter word", "a b c", 2, 2, nullptr},
      {"85 letters and digits", run85 + " x", 3, 3, nullptr},
      {"84 letters and digits", run84 + " x", 3, 3, run84.c_str()},
      {"accented letter ends a word", "caf\xE9s x", 1, 1, "caf"},
      {"underscore ends a word", "foo_bar x", 5, 5, "bar"},
      {"digits belong to words", "id 42ab7 x", 4, 4, "42ab7"},
      {"selection", "say hello there", 2, 7, "y hel"},
      {"one selected character", "say hello there", 4, 5, nullptr},
      {"selection of 65 counts as none", sel65 + " y", 2, 67, "first"},
      {"selection into the next line is cut", "abc\r\ndef", 1, 7, "bc"},
      {"second line", "abc\r\nxyz word", 11, 11, "word"},
      {"line of two characters", "ab\r\nxyz", 1, 1, nullptr},
      {"line over 512 without selection", long520, 3, 3, nullptr},
      {"line over 512 with a selection", long520, 3, 8, nullptr},
  };
  InProcessVorna app;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetView(c.text, c.start, c.end);
    // True when a proposal was made; the proposal itself is left in WorkBuffer().
    bool found = SearchTextFromView(EditView);
    EXPECT_EQ(found, c.expected != nullptr);
    if (found && c.expected) {
      EXPECT_STREQ(WorkBuffer(), c.expected);
    }
  }
}

TEST(SearchFind, FoldTableFollowsTheLocale) {
  InProcessVorna app;
  // The fold table follows the system code page, and the expected bytes are those of code page
  // 1252, where, for example, 0xC9 folds to 0xE9 and 0xD7 has no small form.
  if (GetACP() != 1252) GTEST_SKIP() << "the cases are those of the Western code page";
  struct Case {
    unsigned char byte, lower;
  } cases[] = {{'A', 'a'}, {'Z', 'z'}, {'a', 'a'}, {'@', '@'}, {'[', '['}, {0xC9, 0xE9}, {0xDE, 0xFE},
               {0xD7, 0xD7}, {0x8A, 0x9A}, {0x9F, 0xFF}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(CaseFoldTable.lower[c.byte], c.lower) << int(c.byte);

  // Accented capitals find their small forms.
  SetView("une \xE9\x63ole", 0, 0);
  std::strcpy(Settings.SearchText, "\xC9\x43OLE");
  EXPECT_EQ(RunScript(IDM_FINDNEXT).strays, 0);
  // The accented word occupies 4..9 and is found through the fold table although the search text
  // is in capitals.
  EXPECT_EQ(Selection(), Selected(4, 9));
}

TEST(SearchFind, SpecialFontFileTypesCompareThroughTheFoldTable) {
  InProcessVorna app;
  if (GetACP() != 1252) GTEST_SKIP() << "the accented cases are those of the Western code page";
  // Entries are split at commas; the blank after the first comma is not part of "ÉTE", while the
  // blank inside "pa d" is.
  std::strcpy(Settings.FileTypes, "log, \xC9TE,logx,pa d");
  struct Case {
    const char* path;
    bool special;
  } cases[] = {{"a.LOG", true},  {"a.\xE9te", true}, {"a.lo", false},    {"a.og", false},
               {"a.logx", true}, {"a.pa", false},    {"a.pa d", true},   {"noext", false}};
  // Extensions must equal a whole entry after folding: "lo" and "og" are only parts of "log", and
  // "noext" has no extension to compare.
  for (const Case& c : cases) EXPECT_EQ(IsSpecialFontFile(c.path), c.special) << c.path;
}

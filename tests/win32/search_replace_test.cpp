// Replace and Goto Line with the main window hosted in-process.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/commands.h"
#include "resources/resource.h"
#include "search/search_commands.h"
#include "search/search_state.h"
#include "settings/settings_state.h"
#include "view/buffers.h"
#include "view/edit_view.h"
#include "view/window_state.h"
#include "support/in_process.h"

using vt::FirstVisibleLine;
using vt::InProcessVorna;
using vt::Modified;
using vt::RunScript;
using vt::Selection;
using vt::SetView;
using vt::ViewText;

namespace {

using Selected = std::pair<DWORD, DWORD>;

// True only when TrayIconHandle is set and the dialog's big icon is that very handle. A null
// TrayIconHandle gives false rather than matching a dialog that has no icon.
bool HasAppIcon(HWND dialog) {
  return TrayIconHandle && reinterpret_cast<HICON>(SendMessageA(dialog, WM_GETICON, ICON_BIG, 0)) == TrayIconHandle;
}

// Holds what AnswerReplace saw in the Replace dialog before overwriting its fields, so the
// dialog's starting state can be checked once the script returns.
struct ReplaceDialogSeen {
  std::string search, replacement;
  bool matchCase = false;
  bool searchFocusedAndSelected = false;
  bool appIcon = false;
};

// A step for the Replace dialog: notes what it shows (when asked), fills it and presses OK.
vt::DialogStep AnswerReplace(ReplaceDialogSeen* seen, const std::string& search, const std::string& replacement,
                       bool matchCase) {
  // The strings are captured by value, so the step stays valid after AnswerReplace returns, until
  // the script calls it.
  return [=](HWND dialog) {
    // A null `seen` skips the recording only; the fields are still filled and OK is still pressed.
    if (seen) {
      seen->search = vt::DialogItemText(dialog, IDC_TEXT);
      seen->replacement = vt::DialogItemText(dialog, IDC_REPLACETEXT);
      seen->matchCase = vt::Checked(dialog, IDC_MATCHCASE);
      HWND field = GetDlgItem(dialog, IDC_TEXT);
      // The field counts only if it has the focus and its whole text is selected.
      seen->searchFocusedAndSelected = vt::FocusOf(dialog) == field && vt::AllSelected(field);
      seen->appIcon = HasAppIcon(dialog);
    }
    // The prefilled values are overwritten, so the outcome depends only on the arguments.
    vt::SetItemText(dialog, IDC_TEXT, search);
    vt::SetItemText(dialog, IDC_REPLACETEXT, replacement);
    vt::SetChecked(dialog, IDC_MATCHCASE, matchCase);
    vt::ClickButton(dialog, IDOK);
  };
}

// Gives the number of whole lines that fit in the view's formatting rectangle: its height divided
// by the font's line height. Integer division drops a partial line, so 400 pixels at 16 per line
// give 25.
int VisibleLines() {
  RECT area;
  SendMessageA(EditView, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  HDC dc = GetDC(EditView);
  // GetTextMetrics measures the font selected into the DC, so the view's font is selected first
  // and the old object is put back before the DC is released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(EditView, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(EditView, dc);
  return (area.bottom - area.top) / metrics.tmHeight;
}

// Gives the line holding the selection's end, which is where the caret sits after each replacement
// in these tests.
int CaretLine() {
  return static_cast<int>(SendMessageA(EditView, EM_LINEFROMCHAR, Selection().second, 0));
}

}  // namespace

TEST(SearchReplace, WithTheCaretInTheMiddleReplacesToTheEndThenFromTheTop) {
  InProcessVorna app;
  // The search starts at the caret (offset 9), which is past the start of the "cat" at 8, so the
  // first hit is the one in "bird cat". Reaching the end wraps to the top, which finds the two on
  // line one; in the new text the last of these ends at 15.
  SetView("cat dog cat\r\nbird cat\r\n", 9, 9);  // the caret inside the second "cat"
  // A known entry in the search history lets the last expectation show that Replace leaves the
  // history as it was.
  std::strcpy(Settings.SearchHistory[0], "kept");
  ReplaceDialogSeen seen;
  std::string caption, message;
  // The script has two steps: one for the Replace dialog and one for the message box that reports
  // the count.
  vt::ScriptRun run =
      RunScript(IDM_REPLACE, {AnswerReplace(&seen, "cat", "mouse", false), vt::ReadBox(&caption, &message)});
  // With two handled and no strays, exactly the dialog and the box appeared, and nothing else.
  EXPECT_EQ(run.handled, 2);
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(seen.search, "cat");
  EXPECT_EQ(seen.replacement, "cat");  // an empty replacement starts as the search text
  EXPECT_FALSE(seen.matchCase);
  EXPECT_TRUE(seen.searchFocusedAndSelected);
  EXPECT_TRUE(seen.appIcon);

  EXPECT_EQ(message, "3 Item(s) replaced !");
  EXPECT_EQ(caption, Settings.ProgramCaption);
  EXPECT_EQ(ViewText(), "mouse dog mouse\r\nbird mouse\r\n");
  EXPECT_EQ(SearchBeepCount, 1);  // one wrap to the top
  EXPECT_TRUE(Modified());
  EXPECT_EQ(Selection(), Selected(15, 15));  // the end of the last replacement, before the caret's start
  EXPECT_EQ(vt::StatusText(1), "1:16");
  EXPECT_STREQ(Settings.SearchHistory[0], "kept");

  // The control's undo takes every replacement back at once, and a second gives them again.
  SendMessageA(EditView, EM_SETMODIFY, FALSE, 0);
  SendMessageA(EditView, WM_UNDO, 0, 0);
  EXPECT_EQ(ViewText(), "cat dog cat\r\nbird cat\r\n");
  EXPECT_TRUE(Modified());
  SendMessageA(EditView, WM_UNDO, 0, 0);
  EXPECT_EQ(ViewText(), "mouse dog mouse\r\nbird mouse\r\n");

  // The next Replace shows the last replacement; Cancel changes nothing.
  run = RunScript(IDM_REPLACE, {[&](HWND dialog) {
                    seen.replacement = vt::DialogItemText(dialog, IDC_REPLACETEXT);
                    vt::ClickButton(dialog, IDCANCEL);
                  }});
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(seen.replacement, "mouse");
  EXPECT_EQ(ViewText(), "mouse dog mouse\r\nbird mouse\r\n");
  // Cancel ran no search, so the beep count from the first run is unchanged.
  EXPECT_EQ(SearchBeepCount, 1);
}

// Each row sets the text and the selection, answers the dialog, and checks the text, the box, the
// modified flag, the undo state and the beeps. Example, "from the selection's end": the search
// starts at offset 2, finds "ab" at 3 and 6, then wraps (one beep) to the one at 0. Example,
// "non-overlapping": "aa" matches at 0 and 2 in "aaaa", so two replacements give "aa". Example,
// "replacement holds the pattern": inserted text is not searched again, so "x x" becomes "xx xx",
// not an endless chain.
TEST(SearchReplace, Outcomes) {
  struct Case {
    const char* name;
    const char* text;
    DWORD start, end;
    const char* search;
    const char* replacement;
    bool matchCase;
    const char* result;
    const char* message;  // "" for none
    int beeps;
  } cases[] = {
      {"wraps once", "a b a", 2, 2, "a", "aa", false, "aa b aa", "2 Item(s) replaced !", 1},
      {"empty replacement deletes", "ab--cd--", 0, 0, "--", "", false, "abcd", "2 Item(s) replaced !", 0},
      {"match case", "Cat cat CAT", 0, 0, "cat", "dog", true, "Cat dog CAT", "1 Item(s) replaced !", 0},
      {"without case", "Cat cat CAT", 0, 0, "cat", "dog", false, "dog dog dog", "3 Item(s) replaced !", 0},
      {"non-overlapping", "aaaa", 0, 0, "aa", "a", false, "aa", "2 Item(s) replaced !", 0},
      {"from the selection's end", "ab ab ab", 0, 2, "ab", "X", false, "X X X", "3 Item(s) replaced !", 1},
      {"replacement holds the pattern", "x x", 1, 1, "x", "xx", false, "xx xx", "2 Item(s) replaced !", 1},
      {"replaced by itself", "a cat", 0, 0, "cat", "cat", true, "a cat", "1 Item(s) replaced !", 0},
      {"none from the top", "hello", 0, 0, "zzz", "y", false, "hello", "", 0},
      {"none from elsewhere beeps", "hello", 3, 3, "zzz", "y", false, "hello", "", 1},
  };
  // One hosted window serves every row; each row resets the view and the beep counter itself.
  InProcessVorna app;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetView(c.text, c.start, c.end);
    // The beep counter keeps counting across commands, so each row starts it from zero.
    SearchBeepCount = 0;
    std::string message;
    std::vector<vt::DialogStep> steps{AnswerReplace(nullptr, c.search, c.replacement, c.matchCase)};
    // The box step is added only when a message is expected; a box in a row without one would
    // count as a stray and fail the check below.
    if (*c.message) steps.push_back(vt::ReadBox(nullptr, &message));
    vt::ScriptRun run = RunScript(IDM_REPLACE, steps);
    EXPECT_EQ(run.strays, 0);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(ViewText(), c.result);
    // A text that changed is marked modified and can be had back; one that did not is left alone.
    bool changed = std::string(c.result) != c.text;
    EXPECT_EQ(Modified(), changed);
    EXPECT_EQ(SendMessageA(EditView, EM_CANUNDO, 0, 0) != 0, changed);
    EXPECT_EQ(SearchBeepCount, c.beeps);
    // When nothing matched, the selection must be exactly as it was set, even in the row that
    // wrapped and beeped.
    if (!*c.message) {
      EXPECT_EQ(Selection(), Selected(c.start, c.end));
    }
  }
}

TEST(SearchReplace, EmptySearchFieldKeepsTheDialogOpen) {
  InProcessVorna app;
  SetView("one two", 0, 0);
  bool openAfterEmptyOk = false;
  std::string message;
  // The single step first tries OK with an empty search, then fills in a search and presses OK
  // again, all on one dialog window.
  vt::ScriptRun run = RunScript(IDM_REPLACE, {[&](HWND dialog) {
                                                vt::SetItemText(dialog, IDC_TEXT, "");
                                                vt::SetItemText(dialog, IDC_REPLACETEXT, "2");
                                                vt::Press(dialog, IDOK);
                                                // The check follows the press within the same step.
                                                // It therefore shows whether OK with an empty search
                                                // closed the dialog.
                                                openAfterEmptyOk = IsWindowVisible(dialog) != FALSE;
                                                vt::SetItemText(dialog, IDC_TEXT, "two");
                                                vt::ClickButton(dialog, IDOK);
                                              },
                                              vt::ReadBox(nullptr, &message)});
  EXPECT_TRUE(openAfterEmptyOk);
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(message, "1 Item(s) replaced !");
  EXPECT_EQ(ViewText(), "one 2");
}

TEST(SearchReplace, ViewStaysNearWhereItWasAndShowsTheCaret) {
  InProcessVorna app;
  std::string text;
  for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + ".\r\n";
  SetView(text, 0, 0);
  int visible = VisibleLines();
  ASSERT_GE(visible, 12);
  struct Case {
    const char* search;
    int caretLine;  // the line the last replacement ends on
  } cases[] = {{"line 110.", 110}, {"line 250.", 250}, {"line 20.", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    SendMessageA(EditView, EM_SETSEL, 0, 0);
    SendMessageA(EditView, EM_SCROLLCARET, 0, 0);
    SendMessageA(EditView, EM_LINESCROLL, 0, 100);
    LRESULT caret = SendMessageA(EditView, EM_LINEINDEX, 105, 0);
    SendMessageA(EditView, EM_SETSEL, caret, caret);
    ASSERT_EQ(FirstVisibleLine(), 100);
    std::string message;
    RunScript(IDM_REPLACE, {AnswerReplace(nullptr, c.search, "LINE.", true), vt::ReadBox(nullptr, &message)});
    EXPECT_EQ(message, "1 Item(s) replaced !");
    EXPECT_EQ(CaretLine(), c.caretLine);
    int first = FirstVisibleLine();
    EXPECT_LE(first, c.caretLine);
    // Whatever the scroll, the caret's line must lie within the visible lines, from the first one
    // to first + visible - 1.
    EXPECT_GT(first + visible, c.caretLine);
    // The caret was already in view: the view did not move.
    if (c.caretLine == 110) {
      EXPECT_EQ(first, 100);
    }
  }
}

TEST(SearchReplace, NoMemoryForTheCopyLeavesTheText) {
  InProcessVorna app;
  // The text is 1000 characters longer than the work buffer holds, so the replace has to grow the
  // buffer to copy it.
  std::string text(WorkBufferCapacity() + 1000, 'x');
  SetView(text, 0, 0);
  // Setting the limit to the current capacity forbids any growth, so the copy cannot get its
  // memory.
  WorkBufferStore.limit = WorkBufferStore.capacity;
  std::string message;
  vt::ScriptRun run = RunScript(IDM_REPLACE, {AnswerReplace(nullptr, "x", "y", false), vt::ReadBox(nullptr, &message)});
  // The limit is lifted right after the run, before any expectation, so later use of the buffer in
  // this process is not capped.
  WorkBufferStore.limit = INT32_MAX;
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(message, "Memory Error");
  EXPECT_EQ(ViewText(), text);
  EXPECT_FALSE(Modified());
}

TEST(SearchGotoLine, Outcomes) {
  struct Case {
    const char* entered;
    const char* shown;  // what the field showed first: the previous number through "%u"
    long caret;         // -1: not looked at
  } cases[] = {
      {"3", "1", 15},           {"1", "3", 0},
      {"0", "1", 7},            // the caret's own line
      {"99", "0", 9},           // beyond the end: the caret stays
      {"-1", "99", -1},         {"2", "4294967295", 7},
      {" 3x", "2", 15},
  };
  InProcessVorna app;
  // The rows share one window and the remembered number, so they must run in table order.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entered);
    SetView("first\r\nsecond\r\nthird", 9, 9);
    std::string shown;
    bool selected = false, icon = false;
    vt::ScriptRun run = RunScript(IDM_GOTOLINE, {[&](HWND dialog) {
                                    shown = vt::DialogItemText(dialog, IDC_TEXT);
                                    HWND field = GetDlgItem(dialog, IDC_TEXT);
                                    selected = vt::FocusOf(dialog) == field && vt::AllSelected(field);
                                    icon = HasAppIcon(dialog);
                                    vt::SetItemText(dialog, IDC_TEXT, c.entered);
                                    vt::ClickButton(dialog, IDOK);
                                  }});
    // Only the dialog appears: a number beyond the last line or a negative one brings no message
    // box.
    EXPECT_EQ(run.handled, 1);
    EXPECT_EQ(run.strays, 0);
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(selected);
    EXPECT_TRUE(icon);
    if (c.caret >= 0) {
      EXPECT_EQ(Selection(), Selected(c.caret, c.caret));
    }
  }
  SetView("first\r\nsecond\r\nthird", 0, 0);
  RunScript(IDM_GOTOLINE, {[](HWND dialog) {
              vt::SetItemText(dialog, IDC_TEXT, "3");
              vt::ClickButton(dialog, IDOK);
            }});
  EXPECT_EQ(vt::StatusText(1), "3:1");
}

TEST(SearchGotoLine, EmptyFieldKeepsTheDialogOpenAndCancelMovesNothing) {
  InProcessVorna app;
  SetView("first\r\nsecond\r\nthird", 2, 4);
  bool openAfterEmptyOk = false;
  // Inside one dialog, OK with an empty field is tried first; then a number is typed and the
  // dialog is left through Cancel.
  vt::ScriptRun run = RunScript(IDM_GOTOLINE, {[&](HWND dialog) {
                                  vt::SetItemText(dialog, IDC_TEXT, "");
                                  vt::Press(dialog, IDOK);
                                  openAfterEmptyOk = IsWindowVisible(dialog) != FALSE;
                                  vt::SetItemText(dialog, IDC_TEXT, "3");
                                  vt::ClickButton(dialog, IDCANCEL);
                                }});
  EXPECT_TRUE(openAfterEmptyOk);
  EXPECT_EQ(run.strays, 0);
  // The remembered number stays 1: neither the empty OK nor the Cancel stored the 3.
  EXPECT_EQ(GotoLineNumber, 1);
  EXPECT_EQ(Selection(), Selected(2, 4));
}

TEST(SearchGotoLine, DoesNothingWhileWordWrapIsOn) {
  InProcessVorna app;
  // Word wrap is turned on first; Goto Line must then show no dialog at all.
  RunCommand(IDM_WORDWRAP);
  ASSERT_TRUE(EditWrapping());
  SetView("first\r\nsecond\r\nthird", 9, 9);
  vt::ScriptRun run = RunScript(IDM_GOTOLINE);
  // Not a single window appeared, neither expected nor stray.
  EXPECT_EQ(run.handled + run.strays, 0);
  EXPECT_EQ(Selection(), Selected(9, 9));
  // A second toggle turns wrapping off again, which the next line confirms.
  RunCommand(IDM_WORDWRAP);
  EXPECT_FALSE(EditWrapping());
}

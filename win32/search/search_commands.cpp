#include "search/search_commands.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/common/numbers.h"
#include "core/common/strings.h"
#include "core/search/find_text.h"
#include "core/search/replace_all.h"
#include "core/search/search_history.h"
#include "core/search/search_text_pick.h"
#include "resources/resource.h"
#include "search/search_state.h"
#include "settings/settings_io.h"
#include "settings/settings_state.h"
#include "view/buffers.h"
#include "view/busy.h"
#include "view/edit_view.h"
#include "view/message_boxes.h"
#include "view/view_text.h"
#include "view/window_state.h"

namespace {

constexpr int COMBO_EDIT_ID = 1001;  // the edit field inside a drop-down combo box
constexpr int LINE_NUMBER_FIELD = 32;  // 31 characters and the terminator

void SetBigIcon(HWND dialog) {
  SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(TrayIconHandle));
}

void FocusAndSelectAll(HWND field) {
  SetFocus(field);
  SendMessageA(field, EM_SETSEL, 0, -1);
}

LONG SelectionEnd(HWND view) {
  DWORD start, end;
  GetEditSelection(view, &start, &end);
  return static_cast<LONG>(end);
}

// The proposal from the view, when there is one, becomes the search text.
void SeedSearchText() {
  if (SearchTextFromView(EditView)) vorna::CopyBounded(Settings.SearchText, sizeof Settings.SearchText, WorkBuffer());
}

// The answer to a search of Find, Find Next and F3.
void ReportFind(int result) {
  if (result != 0)
    UpdateStatusPosition();
  else
    InfoBox("Text not found!");
}

// Puts the text of a Replace all into the view: redraw off, the modified mark as given, the first
// visible line kept and the selection set and scrolled into view; `undo` says whether the text
// before becomes one step of the control's undo. False when the control did not take the whole
// text.
bool PutReplacedText(HWND view, const char* text, size_t length, ViewUndo undo, bool modified, DWORD start,
                     DWORD end) {
  ViewTextPut how;
  how.modified = modified ? ModifiedMark::Set : ModifiedMark::Clear;
  how.undo = undo;
  how.keepFirstLine = true;
  how.select = true;
  how.selectStart = start;
  how.selectEnd = end;
  return static_cast<size_t>(PutViewText(view, text, how)) == length;
}

}  // namespace

void PushSearchTextToHistory() { vorna::PushSearchHistory(Settings.SearchHistory, Settings.SearchText, CaseFoldTable); }

void FillHistoryCombo(HWND combo) {
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (const std::string& text : vorna::CleanSearchHistoryForList(Settings.SearchHistory))
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

bool SearchTextFromView(HWND view) {
  if (!view) return false;
  DWORD start, end;
  GetEditSelection(view, &start, &end);
  WPARAM line = static_cast<WPARAM>(SendMessageA(view, EM_LINEFROMCHAR, start, 0));
  int32_t selLength = vorna::PickSelectionLength(static_cast<int32_t>(start), static_cast<int32_t>(end));
  int32_t lineLength = static_cast<int32_t>(SendMessageA(view, EM_LINELENGTH, start, 0));
  if (!vorna::PickLineLengthAllowed(lineLength, selLength)) return false;

  // A line of more than 512 characters is never looked at, so one character more than that is
  // all the copy needs (and all that the buffer is asked to hold).
  int32_t wanted = lineLength < 0 ? 0 : (lineLength > vorna::PICK_LINE_MAX ? vorna::PICK_LINE_MAX + 1 : lineLength);
  if (!EnsureWorkBuffer(wanted + 1, 0)) return false;
  char* copy = WorkBuffer();
  WORD capacity = static_cast<WORD>(wanted);
  std::memcpy(copy, &capacity, sizeof capacity);
  int32_t n = static_cast<int32_t>(SendMessageA(view, EM_GETLINE, line, reinterpret_cast<LPARAM>(copy)));
  if (n < 0) n = 0;
  if (n > wanted) n = wanted;
  copy[n] = 0;

  LRESULT lineStart = SendMessageA(view, EM_LINEINDEX, line, 0);
  long long column = static_cast<long long>(start) - static_cast<long long>(lineStart);
  int32_t col = column < 0 ? -1 : (column > vorna::PICK_COLUMN_MAX ? vorna::PICK_COLUMN_MAX + 1 : static_cast<int32_t>(column));
  vorna::SearchTextPick pick = vorna::PickSearchText(copy, n, col, selLength);
  if (!pick.found) return false;
  std::memmove(copy, copy + pick.start, static_cast<size_t>(pick.length));
  copy[pick.length] = 0;
  return true;
}

int FindInView(HWND view, LONG& pos, const char* pattern) {
  size_t patternLength = std::strlen(pattern);
  if (patternLength == 0) return -1;
  int copied = TakeViewText(view, WorkBufferStore);
  if (copied < 0) return -1;
  size_t from = pos < 0 ? 0 : static_cast<size_t>(pos);
  vorna::FindOutcome found = vorna::FindWithWrap(WorkBuffer(), static_cast<size_t>(copied), from, pattern,
                                                 patternLength, MatchCase, CaseFoldTable);
  if (found.beep) {
    pos = 0;
    SearchBeep();
  }
  if (found.result != 1) return found.result == 0 ? 0 : -1;
  pos = static_cast<LONG>(found.end);
  SendMessageA(view, EM_SETSEL, found.start, found.end);
  SendMessageA(view, EM_SCROLLCARET, 0, 0);
  return 1;
}

void FindCommand() {
  SeedSearchText();
  if (DialogBoxParamA(AppInstance, "SEARCHDLG", MainWindow, FindDialogProc, 0) != IDOK) return;
  SearchPos = SelectionEnd(EditView);
  ReportFind(FindInView(EditView, SearchPos, Settings.SearchText));
  if (SettingsWritable) WriteSearchHistoryToFile();
}

void FindNextCommand() {
  if (!Settings.SearchText[0]) return;
  SearchPos = SelectionEnd(EditView);
  ReportFind(FindInView(EditView, SearchPos, Settings.SearchText));
}

void ReplaceCommand() {
  SeedSearchText();
  if (DialogBoxParamA(AppInstance, "REPLACEDLG", MainWindow, ReplaceDialogProc, 0) != IDOK) return;
  SearchPos = SelectionEnd(EditView);
  size_t patternLength = std::strlen(Settings.SearchText);
  if (patternLength == 0) return;
  BusyScope busy(BusyWork::Working);

  // Every replacement is worked out on one copy of the text; the view takes the result once.
  int copied = TakeViewText(EditView, WorkBufferStore);
  if (copied < 0) return;
  vorna::ReplaceAllResult replaced =
      vorna::ReplaceAll(WorkBuffer(), static_cast<size_t>(copied), static_cast<size_t>(SearchPos), Settings.SearchText,
                        patternLength, ReplaceText, std::strlen(ReplaceText), MatchCase, CaseFoldTable);
  if (replaced.result < 0) {
    ShowMemoryError();
    return;
  }
  for (int i = 0; i < replaced.beeps; ++i) SearchBeep();
  if (replaced.count == 0) return;
  // The replacements mark the text modified and are undone in one step; the caret goes to the end
  // of the last one. Should the control not take the new text, the old one goes back unchanged.
  // Replacements that give the text back as it was leave it, its undo and its mark alone.
  DWORD caret = static_cast<DWORD>(replaced.caret);
  if (std::string_view(replaced.text) == std::string_view(WorkBuffer(), static_cast<size_t>(copied))) {
    SendMessageA(EditView, EM_SETSEL, caret, caret);
    SendMessageA(EditView, EM_SCROLLCARET, 0, 0);
  } else {
    DWORD start, end;
    GetEditSelection(EditView, &start, &end);
    bool wasModified = SendMessageA(EditView, EM_GETMODIFY, 0, 0) != 0;
    if (!PutReplacedText(EditView, replaced.text.c_str(), replaced.text.size(), ViewUndo::OneStep, true, caret,
                         caret)) {
      PutReplacedText(EditView, WorkBuffer(), static_cast<size_t>(copied), ViewUndo::Empty, wasModified, start, end);
      ShowMemoryError();
      return;
    }
  }
  SearchPos = static_cast<LONG>(replaced.caret);
  UpdateStatusPosition();
  char message[64];
  std::snprintf(message, sizeof message, "%d Item(s) replaced !", static_cast<int>(replaced.count));
  InfoBox(message);
}

void GotoLineCommand() {
  if (EditWrapping()) return;
  if (DialogBoxParamA(AppInstance, "GOTOLINEDLG", MainWindow, GotoLineProc, 0) != IDOK) return;
  // Lines count from 1 in the dialog and from 0 in the control; 0 becomes -1, the caret's line.
  WPARAM line = static_cast<WPARAM>(static_cast<DWORD>(GotoLineNumber) - 1u);
  LRESULT index = SendMessageA(EditView, EM_LINEINDEX, line, 0);
  if (index == -1) return;
  SendMessageA(EditView, EM_SETSEL, static_cast<WPARAM>(index), index);
  SendMessageA(EditView, EM_SCROLLCARET, 0, 0);
  UpdateStatusPosition();
}

INT_PTR CALLBACK FindDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) try {
  if (message == WM_INITDIALOG) {
    SetBigIcon(dialog);
    HWND combo = GetDlgItem(dialog, IDC_FINDTEXT);
    FillHistoryCombo(combo);
    HWND field = GetDlgItem(combo, COMBO_EDIT_ID);
    SetWindowTextA(field, Settings.SearchText);
    FocusAndSelectAll(field);
    CheckDlgButton(dialog, IDC_MATCHCASE, MatchCase ? BST_CHECKED : BST_UNCHECKED);
  } else if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    HWND field = GetDlgItem(GetDlgItem(dialog, IDC_FINDTEXT), COMBO_EDIT_ID);
    Settings.SearchText[0] = 0;
    GetWindowTextA(field, Settings.SearchText, sizeof Settings.SearchText);
    MatchCase = IsDlgButtonChecked(dialog, IDC_MATCHCASE) == BST_CHECKED;
    if (Settings.SearchText[0]) {
      PushSearchTextToHistory();
      EndDialog(dialog, IDOK);
    }
  } else if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, 0);
  }
  return 0;
} catch (...) {
  return 0;
}

INT_PTR CALLBACK ReplaceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) try {
  if (message == WM_INITDIALOG) {
    SetBigIcon(dialog);
    SetDlgItemTextA(dialog, IDC_TEXT, Settings.SearchText);
    if (!ReplaceText[0]) vorna::CopyBounded(ReplaceText, sizeof ReplaceText, Settings.SearchText);
    SetDlgItemTextA(dialog, IDC_REPLACETEXT, ReplaceText);
    CheckDlgButton(dialog, IDC_MATCHCASE, MatchCase ? BST_CHECKED : BST_UNCHECKED);
    FocusAndSelectAll(GetDlgItem(dialog, IDC_TEXT));
  } else if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    Settings.SearchText[0] = 0;
    GetDlgItemTextA(dialog, IDC_TEXT, Settings.SearchText, sizeof Settings.SearchText);
    if (Settings.SearchText[0]) {
      ReplaceText[0] = 0;
      GetDlgItemTextA(dialog, IDC_REPLACETEXT, ReplaceText, sizeof ReplaceText);
      MatchCase = IsDlgButtonChecked(dialog, IDC_MATCHCASE) == BST_CHECKED;
      EndDialog(dialog, IDOK);
    }
  } else if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, 0);
  }
  return 0;
} catch (...) {
  return 0;
}

INT_PTR CALLBACK GotoLineProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) try {
  if (message == WM_INITDIALOG) {
    SetBigIcon(dialog);
    char number[LINE_NUMBER_FIELD];
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(GotoLineNumber));
    SetDlgItemTextA(dialog, IDC_TEXT, number);
    FocusAndSelectAll(GetDlgItem(dialog, IDC_TEXT));
  } else if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    char number[LINE_NUMBER_FIELD] = "";
    GetDlgItemTextA(dialog, IDC_TEXT, number, sizeof number);
    if (number[0]) {
      GotoLineNumber = vorna::ReadAtol(number);
      EndDialog(dialog, IDOK);
    }
  } else if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, 0);
  }
  return 0;
} catch (...) {
  return 0;
}

/*
 * Holds the single EDIT control that shows the document, and the state around it. CreateEditView
 * makes and subclasses a control. RecreateEditView swaps in a control with other wrapping: it
 * builds the new one, copies the text through the shared text buffer, checks the copy, and only
 * then destroys the old one. EditWrapping follows the control made last, and is put back when a
 * swap fails. EditViewState mode 0 records the scroll and caret that modes 1 and 2 restore, so
 * mode 0 must run first.
 */
#include "app/edit_view.h"

#include "app/app_state.h"
#include "app/buffers.h"
#include "app/status_bar.h"
#include "appearance/appearance.h"
#include "documents/document_state.h"
#include "external/edit_keys.h"
#include "resources/resource.h"
#include "settings/settings_state.h"

HWND EditView;
bool EditWrapping;
WNDPROC EditClassProc;
// Written only by EditViewState mode 0 and read by modes 1 and 2; they stay 0 until a save has
// run.
static int SavedFirstLine;
static int SavedCaret;

void InitEditViewState() {
  EditView = nullptr;
  EditWrapping = false;
  EditClassProc = nullptr;
  SavedFirstLine = SavedCaret = 0;
}

void GetEditSelection(HWND view, DWORD* start, DWORD* end) {
  *start = *end = 0;
  SendMessageA(view, EM_GETSEL, reinterpret_cast<WPARAM>(start), reinterpret_cast<LPARAM>(end));
}

HWND CreateEditView(HWND previous, int width, int height, int wrap) {
  DWORD style = WS_CHILD | WS_VSCROLL | ES_NOHIDESEL | ES_AUTOVSCROLL | ES_MULTILINE;
  // Only a first view is shown at once; a replacement stays hidden until RecreateEditView has
  // moved the text into it.
  if (!previous) style |= WS_VISIBLE;
  // Without wrapping, long lines scroll sideways instead of breaking at the right edge.
  if (!wrap) style |= WS_HSCROLL | ES_AUTOHSCROLL;
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(MainWindow, GWLP_HINSTANCE));
  HWND view = CreateWindowExA(0, "EDIT", "", style, 0, 0, width, height, MainWindow,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_EDITVIEW)), instance, nullptr);
  if (!view) return nullptr;
  // Set only once the control exists, so a failed creation leaves the wrapping state of the old
  // view.
  EditWrapping = wrap != 0;
  // A limit of 0 lifts the control's default text limit to its maximum.
  SendMessageA(view, EM_LIMITTEXT, 0, 0);
  // The class procedure is kept so that PassOn can forward what EditViewProc does not swallow.
  EditClassProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditViewProc)));
  WPARAM modified = previous ? SendMessageA(previous, EM_GETMODIFY, 0, 0) : 0;
  SendMessageA(view, EM_SETMODIFY, modified ? TRUE : FALSE, 0);
  UpdateStatusPosition();
  return view;
}

HWND RecreateEditView(HWND view, int wrap) {
  // Without an old view the new control starts at 1 by 1.
  int width = 1, height = 1;
  if (view) {
    RECT client;
    GetClientRect(MainWindow, &client);
    if (StatusBar && Settings.StatusBarShown) {
      RECT bar;
      GetClientRect(StatusBar, &bar);
      // bar.bottom is the bar's height because client rectangles start at 0; for example, an 800
      // by 600 client with a 20-high bar gives an 800 by 580 view.
      client.bottom -= bar.bottom;
    }
    width = client.right;
    height = client.bottom;
  }
  bool oldWrapping = EditWrapping;
  HWND created = CreateEditView(view, width, height, wrap);
  if (!created) return view;
  // The old view stops painting while its text is read; the failure path turns drawing back on.
  SendMessageA(view, WM_SETREDRAW, FALSE, 0);
  SendMessageA(created, WM_SETFONT, reinterpret_cast<WPARAM>(EditFont), TRUE);
  int length = GetWindowTextLengthA(view);
  bool copied = true;
  if (length > 0) {
    // A zero result means there is no buffer for the text, which counts as a failed copy.
    copied = EnsureTextBuffer(length, 0) != 0;
    if (copied) {
      GetWindowTextA(view, TextBuffer(), length + 1);
      SetWindowTextA(created, TextBuffer());
      // A shorter length in the new control means the copy was cut, and the old view is kept.
      copied = GetWindowTextLengthA(created) == length;
    }
  }
  if (!copied) {
    // The old view keeps the text: drop the new control and carry on with the old one.
    DestroyWindow(created);
    EditWrapping = oldWrapping;
    SendMessageA(view, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(view, nullptr, TRUE);
    return view;
  }
  // Setting the text clears the control's modified flag: carry it over once more.
  SendMessageA(created, EM_SETMODIFY, SendMessageA(view, EM_GETMODIFY, 0, 0) ? TRUE : FALSE, 0);
  SendMessageA(created, WM_SETREDRAW, TRUE, 0);
  DestroyWindow(view);
  ShowWindow(created, SW_SHOWNORMAL);
  return created;
}

void SetEditText(HWND view, const char* text) {
  SetWindowTextA(view, "");
  SetWindowTextA(view, text);
  ShowWindow(view, SW_SHOWNORMAL);
  UpdateStatusPosition();
}

bool GetCaretLineColumn(int* line, int* column) {
  *line = *column = 0;
  if (!EditView) return false;
  DWORD start, end;
  GetEditSelection(EditView, &start, &end);
  *line = static_cast<int>(SendMessageA(EditView, EM_LINEFROMCHAR, start, 0));
  LRESULT lineStart = SendMessageA(EditView, EM_LINEINDEX, *line, 0);
  *column = lineStart >= 0 ? static_cast<int>(start - static_cast<DWORD>(lineStart)) : 0;
  return true;
}

int EditViewState(int mode) {
  if (mode == 0) {
    SavedFirstLine = static_cast<int>(SendMessageA(EditView, EM_GETFIRSTVISIBLELINE, 0, 0));
    DWORD start, end;
    GetEditSelection(EditView, &start, &end);
    SavedCaret = static_cast<int>(start);
  } else if (mode == 1 || mode == 2) {
    ReloadFlag = false;
    // EM_LINESCROLL scrolls by a count from the current top line, so it reaches the saved line
    // only when the view is at its top.
    SendMessageA(EditView, EM_LINESCROLL, 0, SavedFirstLine);
    if (mode == 1) {
      SendMessageA(EditView, EM_SETSEL, SavedCaret, SavedCaret);
      SendMessageA(EditView, EM_SCROLLCARET, 0, 0);
    }
    UpdateStatusPosition();
  }
  // The last saved caret comes back for every mode, including modes other than 0, 1 and 2.
  return SavedCaret;
}

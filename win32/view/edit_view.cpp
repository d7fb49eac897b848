/*
 * Makes and manages the EDIT control that holds the document. RecreateEditView builds a second
 * control with other wrapping, moves text, font and modified flag across through TextBufferStore,
 * and keeps the old one when a step fails. SaveViewPosition stores the first line and caret that
 * RestoreView later uses up; UndoFromTheTop runs the class undo scrolled to the top.
 */
#include "view/edit_view.h"

#include "resources/resource.h"
#include "view/buffers.h"
#include "view/status_bar.h"
#include "view/view_text.h"
#include "view/window_state.h"

HWND EditView;
WNDPROC EditClassProc;
static WNDPROC ViewProc;  // SetEditViewProc
// Written by SaveViewPosition, read by RestoreView.
static int SavedFirstLine;
static int SavedCaret;
static bool PositionSaved;  // saved and not yet restored

void InitEditViewState() {
  EditView = nullptr;
  EditClassProc = nullptr;
  ViewProc = nullptr;
  SavedFirstLine = SavedCaret = 0;
  PositionSaved = false;
}

void SetEditViewProc(WNDPROC proc) { ViewProc = proc; }

// Read from the live style: CreateEditView adds ES_AUTOHSCROLL only for a view made without
// wrapping.
bool EditWrapping() { return EditView && !(GetWindowLongPtrA(EditView, GWL_STYLE) & ES_AUTOHSCROLL); }

void GetEditSelection(HWND view, DWORD* start, DWORD* end) {
  *start = *end = 0;
  // Both are zeroed first, so a view that answers nothing reads as 0,0; the out-parameters carry
  // full positions where the packed return value has 16 bits each.
  SendMessageA(view, EM_GETSEL, reinterpret_cast<WPARAM>(start), reinterpret_cast<LPARAM>(end));
}

HWND CreateEditView(HWND previous, int width, int height, bool wrap) {
  DWORD style = WS_CHILD | WS_VSCROLL | ES_NOHIDESEL | ES_AUTOVSCROLL | ES_MULTILINE;
  // Only a first view is created visible; a replacement is shown by RecreateEditView after its
  // text has arrived.
  if (!previous) style |= WS_VISIBLE;
  if (!wrap) style |= WS_HSCROLL | ES_AUTOHSCROLL;
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(MainWindow, GWLP_HINSTANCE));
  HWND view = CreateWindowExA(0, "EDIT", "", style, 0, 0, width, height, MainWindow,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_EDITVIEW)), instance, nullptr);
  if (!view) return nullptr;
  SendMessageA(view, EM_LIMITTEXT, 0, 0);
  // The class procedure is kept in EditClassProc, through which the subclass and UndoFromTheTop
  // pass messages on.
  EditClassProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ViewProc)));
  // A replacement inherits the old view's modified flag; a first view starts unmodified.
  WPARAM modified = previous ? SendMessageA(previous, EM_GETMODIFY, 0, 0) : 0;
  SendMessageA(view, EM_SETMODIFY, modified ? TRUE : FALSE, 0);
  UpdateStatusPosition();
  return view;
}

RECT EditViewArea(int clientWidth, int clientHeight) {
  RECT area = {0, 0, clientWidth, clientHeight - StatusBarHeight()};
  return area;
}

static HWND RecreateEditView(HWND view, bool wrap) {
  RECT area = {0, 0, 1, 1};
  if (view) {
    RECT client;
    GetClientRect(MainWindow, &client);
    area = EditViewArea(client.right, client.bottom);
  }
  HWND created = CreateEditView(view, area.right, area.bottom, wrap);
  if (!created) return view;
  // The old view stops painting while its text is taken; it paints again only if it is kept.
  SendMessageA(view, WM_SETREDRAW, FALSE, 0);
  SendMessageA(created, WM_SETFONT, SendMessageA(view, WM_GETFONT, 0, 0), TRUE);
  int length = GetWindowTextLengthA(view);
  bool copied = true;
  if (length > 0) {
    // Setting the text clears the control's modified flag: the old view's is carried over.
    ViewTextPut how;
    how.modified = SendMessageA(view, EM_GETMODIFY, 0, 0) ? ModifiedMark::Set : ModifiedMark::Clear;
    // Counted as copied only when the text comes out and PutViewText takes all length characters.
    copied = TakeViewText(view, TextBufferStore) >= 0 && PutViewText(created, TextBuffer(), how) == length;
  }
  if (!copied) {
    // The old view keeps the text: drop the new control and carry on with the old one.
    DestroyWindow(created);
    SendMessageA(view, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(view, nullptr, TRUE);
    return view;
  }
  DestroyWindow(view);
  ShowWindow(created, SW_SHOWNORMAL);
  return created;
}

bool RewrapEditView(bool wrap) {
  HWND previous = EditView;
  EditView = RecreateEditView(EditView, wrap);
  return EditView != previous;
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

void UpdateStatusPosition() {
  int line, column;
  GetCaretLineColumn(&line, &column);
  ShowCaretPosition(line, column);
}

int SaveViewPosition() {
  SavedFirstLine = static_cast<int>(SendMessageA(EditView, EM_GETFIRSTVISIBLELINE, 0, 0));
  DWORD start, end;
  GetEditSelection(EditView, &start, &end);
  SavedCaret = static_cast<int>(start);
  PositionSaved = true;
  return SavedCaret;
}

static void RestoreView(bool caret) {
  PositionSaved = false;
  // Counted from the line shown now: the top after a new text, the same line when the text was
  // left as it was.
  LRESULT firstLine = SendMessageA(EditView, EM_GETFIRSTVISIBLELINE, 0, 0);
  SendMessageA(EditView, EM_LINESCROLL, 0, SavedFirstLine - firstLine);
  if (caret) {
    SendMessageA(EditView, EM_SETSEL, SavedCaret, SavedCaret);
    SendMessageA(EditView, EM_SCROLLCARET, 0, 0);
  }
  UpdateStatusPosition();
}

LRESULT UndoFromTheTop(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT firstLine = SendMessageA(view, EM_GETFIRSTVISIBLELINE, 0, 0);
  if (firstLine <= 0) return CallWindowProcA(EditClassProc, view, message, wParam, lParam);
  SendMessageA(view, WM_SETREDRAW, FALSE, 0);
  SendMessageA(view, EM_LINESCROLL, 0, -firstLine);
  LRESULT result = CallWindowProcA(EditClassProc, view, message, wParam, lParam);
  // Back to the old first line by its distance from where the undo left the view: 500 before and 0
  // after gives +500.
  SendMessageA(view, EM_LINESCROLL, 0, firstLine - SendMessageA(view, EM_GETFIRSTVISIBLELINE, 0, 0));
  SendMessageA(view, EM_SCROLLCARET, 0, 0);
  SendMessageA(view, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(view, nullptr, TRUE);
  return result;
}

void RestoreViewPosition() { RestoreView(true); }
void RestoreViewScroll() { RestoreView(false); }

bool ViewPositionSaved() { return PositionSaved; }

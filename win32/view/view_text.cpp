#include "view/view_text.h"

int TakeViewText(HWND view, vorna::GrowBuffer& buffer) {
  int length = GetWindowTextLengthA(view);
  if (length < 0) length = 0;
  if (!EnsureBuffer(buffer, length + 1)) return -1;
  int copied = GetWindowTextA(view, buffer.data, length + 1);
  if (copied < 0 || copied > length) copied = 0;
  buffer.data[copied] = 0;
  return copied;
}

namespace {

// The whole text replaced as one undoable step: everything deleted, then the new text inserted
// where the deletion was, which the control joins to the deletion (as it does for typing over a
// selection). Emptying the undo first keeps the deletion from being joined to an earlier one at
// the same place. The control leaves the caret at the end of the text; it goes back to the top,
// where setting the window text leaves it.
void ReplaceAllUndoable(HWND view, const char* text) {
  SendMessageA(view, EM_EMPTYUNDOBUFFER, 0, 0);
  SendMessageA(view, EM_SETSEL, 0, -1);
  SendMessageA(view, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
  SendMessageA(view, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
  SendMessageA(view, EM_SETSEL, 0, 0);
  SendMessageA(view, EM_SCROLLCARET, 0, 0);
}

// A new text: emptied first (the control takes a text into an empty view faster than in place of
// another one), nothing left to undo.
void SetNewText(HWND view, const char* text) {
  SetWindowTextA(view, "");
  SetWindowTextA(view, text);
  SendMessageA(view, EM_EMPTYUNDOBUFFER, 0, 0);
}

}  // namespace

int PutViewText(HWND view, const char* text, const ViewTextPut& how) {
  bool wasModified = SendMessageA(view, EM_GETMODIFY, 0, 0) != 0;
  LRESULT firstLine = how.keepFirstLine ? SendMessageA(view, EM_GETFIRSTVISIBLELINE, 0, 0) : 0;
  SendMessageA(view, WM_SETREDRAW, FALSE, 0);
  if (how.undo == ViewUndo::OneStep)
    ReplaceAllUndoable(view, text);
  else
    SetNewText(view, text);
  int length = GetWindowTextLengthA(view);
  bool modified = how.modified == ModifiedMark::Keep ? wasModified : how.modified == ModifiedMark::Set;
  SendMessageA(view, EM_SETMODIFY, modified ? TRUE : FALSE, 0);
  if (how.keepFirstLine) SendMessageA(view, EM_LINESCROLL, 0, firstLine);
  if (how.select) SendMessageA(view, EM_SETSEL, how.selectStart, how.selectEnd);
  SendMessageA(view, WM_SETREDRAW, TRUE, 0);
  if (how.select) SendMessageA(view, EM_SCROLLCARET, 0, 0);
  InvalidateRect(view, nullptr, TRUE);
  return length;
}

bool AppendViewText(HWND view, const char* text) {
  if (!text[0]) return true;
  bool wasModified = SendMessageA(view, EM_GETMODIFY, 0, 0) != 0;
  const WPARAM end = 0x7FFFFFFF;  // the control takes a position past the text as its end
  SendMessageA(view, EM_SETSEL, end, end);
  DWORD before = 0, after = 0, ignored = 0;
  SendMessageA(view, EM_GETSEL, reinterpret_cast<WPARAM>(&before), reinterpret_cast<LPARAM>(&ignored));
  SendMessageA(view, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
  SendMessageA(view, EM_GETSEL, reinterpret_cast<WPARAM>(&after), reinterpret_cast<LPARAM>(&ignored));
  SendMessageA(view, EM_SETMODIFY, wasModified ? TRUE : FALSE, 0);
  SendMessageA(view, EM_SCROLLCARET, 0, 0);
  return after > before;
}

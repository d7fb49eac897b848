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

int PutViewText(HWND view, const char* text, const ViewTextPut& how) {
  bool wasModified = SendMessageA(view, EM_GETMODIFY, 0, 0) != 0;
  LRESULT firstLine = how.keepFirstLine ? SendMessageA(view, EM_GETFIRSTVISIBLELINE, 0, 0) : 0;
  SendMessageA(view, WM_SETREDRAW, FALSE, 0);
  SetWindowTextA(view, "");
  SetWindowTextA(view, text);
  int length = GetWindowTextLengthA(view);
  if (how.emptyUndo) SendMessageA(view, EM_EMPTYUNDOBUFFER, 0, 0);
  bool modified = how.modified == ModifiedMark::Keep ? wasModified : how.modified == ModifiedMark::Set;
  SendMessageA(view, EM_SETMODIFY, modified ? TRUE : FALSE, 0);
  if (how.keepFirstLine) SendMessageA(view, EM_LINESCROLL, 0, firstLine);
  if (how.select) SendMessageA(view, EM_SETSEL, how.selectStart, how.selectEnd);
  SendMessageA(view, WM_SETREDRAW, TRUE, 0);
  if (how.select) SendMessageA(view, EM_SCROLLCARET, 0, 0);
  InvalidateRect(view, nullptr, TRUE);
  return length;
}

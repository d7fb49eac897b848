#include "tools/whole_text.h"

#include "app/buffers.h"
#include "app/edit_view.h"

bool FetchEditText(int* length) {
  *length = GetWindowTextLengthA(EditView);
  if (!EnsureTextBuffer(*length + 1, 0)) return false;
  // The copy may come out shorter than the reported length (a double-byte code page counts
  // more): the tools go by what was copied.
  int copied = GetWindowTextA(EditView, TextBuffer(), *length + 1);
  if (copied < 0 || copied > *length) copied = 0;
  TextBuffer()[copied] = 0;
  *length = copied;
  return true;
}

void ReplaceEditText(const char* text) {
  // Setting the text clears the modified flag: the document's mark must not change by a tool.
  bool modified = SendMessageA(EditView, EM_GETMODIFY, 0, 0) != 0;
  SendMessageA(EditView, WM_SETREDRAW, FALSE, 0);
  SetWindowTextA(EditView, "");
  SetWindowTextA(EditView, text);
  SendMessageA(EditView, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(EditView, nullptr, TRUE);
  SendMessageA(EditView, EM_SETMODIFY, modified ? TRUE : FALSE, 0);
}

/*
 * Hands a tool's result to PutViewText as one undo step.
 */
#include "tools/tool_result.h"

#include "view/edit_view.h"
#include "view/view_text.h"

void PutToolResult(const char* result) {
  ViewTextPut how;
  how.undo = ViewUndo::OneStep;
  PutViewText(EditView, result, how);
}

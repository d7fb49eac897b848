// The keys and mouse messages the edit view handles itself (EditViewProc).
#include "app/key_commands.h"
#include "tools/clipboard_paste.h"
#include "view/edit_view.h"
#include "view/window_state.h"

// A handler above can leave the control destroyed, as RecreateEditView does to an old view; then 1
// is returned instead of calling the class procedure.
static LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(window)) return 1;
  return CallWindowProcA(EditClassProc, window, message, wParam, lParam);
}

// A handler returning false swallows the message. The catch-all returns 0, so no exception leaves
// the window procedure.
LRESULT CALLBACK EditViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
  bool passOn = true;
  switch (message) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: passOn = OnViewKeyDown(message, wParam); break;
    case WM_CHAR: passOn = OnViewChar(window, wParam); break;
    case WM_SYSCHAR: passOn = OnViewSysChar(wParam); break;
    case WM_KEYUP: case WM_LBUTTONUP: case WM_RBUTTONUP: UpdateStatusPosition(); break;
    case WM_LBUTTONDBLCLK: OnViewDoubleClick(window); break;
    case WM_PASTE: ConvertClipboardText(); break;
    // Undo messages never reach the class procedure.
    case WM_UNDO: case EM_UNDO: return IsWindow(window) ? UndoFromTheTop(window, message, wParam, lParam) : 1;
  }
  if (!passOn) return 1;
  return PassOn(window, message, wParam, lParam);
} catch (...) {
  return 0;
}

// The keys and mouse messages the edit view handles itself (EditViewProc, declared with the view).
#include "app/app_state.h"
#include "app/edit_view.h"

static LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(window)) return 1;
  return CallWindowProcA(EditClassProc, window, message, wParam, lParam);
}

static void OnKeyDown(WPARAM key) {
  switch (key) {
    case VK_ESCAPE:
      SendMessageA(MainWindow, WM_CLOSE, 0, 0);
      break;
    case VK_PRIOR: case VK_NEXT: case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
      UpdateStatusPosition();
      break;
  }
}

LRESULT CALLBACK EditViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      OnKeyDown(wParam);
      break;
    case WM_KEYUP:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      UpdateStatusPosition();
      break;
  }
  return PassOn(window, message, wParam, lParam);
} catch (...) {
  return 0;
}

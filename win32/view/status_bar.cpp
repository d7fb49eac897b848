#include "view/status_bar.h"

#include <commctrl.h>

#include <cstdio>

#include "resources/resource.h"
#include "settings/settings_state.h"
#include "view/window_state.h"

HWND StatusBar;
static WNDPROC StatusBarClassProc;
// The right edges of the three parts; part 0's is 0 while the bar is too narrow to write into.
static int StatusBarParts[3];
bool StatusTextsFilled;

void InitStatusBarState() {
  StatusBar = nullptr;
  StatusBarClassProc = nullptr;
  StatusBarParts[0] = StatusBarParts[1] = StatusBarParts[2] = 0;
  StatusTextsFilled = false;
}

// A double click on part 0 asks for a file to open, on part 1 for a line to go to.
static LRESULT CALLBACK StatusBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

HWND CreateStatusBar(HWND parent) {
  LONG style = WS_CHILD | (Settings.StatusBarShown ? WS_VISIBLE : 0);
  HWND bar = CreateStatusWindowA(style, "", parent, ID_STATUSBAR);
  if (bar)
    StatusBarClassProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StatusBarProc)));
  return bar;
}

bool StatusBarShown() { return StatusBar && (GetWindowLongPtrA(StatusBar, GWL_STYLE) & WS_VISIBLE) != 0; }

static LRESULT CALLBACK StatusBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
  if (message == WM_LBUTTONDBLCLK && StatusBarShown()) {
    POINT cursor;
    RECT bar;
    GetCursorPos(&cursor);
    GetWindowRect(window, &bar);
    WPARAM command = (cursor.x - bar.left > StatusBarParts[0]) ? IDM_GOTOLINE : IDM_OPEN;
    PostMessageA(MainWindow, WM_COMMAND, command, 0);
  }
  return CallWindowProcA(StatusBarClassProc, window, message, wParam, lParam);
} catch (...) {
  return 0;
}

void SetStatusText(int part, const char* text) {
  if (!StatusBarShown() || !Settings.StatusBarSetting || StatusBarParts[0] == 0) return;
  SendMessageA(StatusBar, SB_SETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
}

void ShowCaretPosition(int line, int column) {
  if (!StatusBarShown() || StatusBarParts[0] == 0) return;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%d", line + 1, column + 1);
  SendMessageA(StatusBar, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>(text));
}

void CheckStatusBarMenu() {
  CheckMenuItem(MainMenu, IDM_STATUSBAR, MF_BYCOMMAND | (Settings.StatusBarSetting ? MF_CHECKED : MF_UNCHECKED));
}

void ToggleStatusBar() {
  RECT window, bar;
  GetWindowRect(MainWindow, &window);
  GetClientRect(StatusBar, &bar);
  int h = bar.bottom;
  if (StatusBarShown()) {
    window.bottom -= h;
    ShowWindow(StatusBar, SW_HIDE);
  } else {
    window.bottom += h;
    StatusTextsFilled = false;
    ShowWindow(StatusBar, SW_SHOWNORMAL);
  }
  MoveWindow(MainWindow, window.left, window.top, window.right - window.left, window.bottom - window.top, TRUE);
  CheckStatusBarMenu();
}

int StatusBarHeight() {
  if (!StatusBarShown()) return 0;
  RECT bar;
  GetClientRect(StatusBar, &bar);
  return bar.bottom;
}

namespace {

// Room for the longest encoding name in the bar's font, with the part's borders.
int EncodingPartWidth() {
  const char* longest = "UTF-8 as bytes";
  SIZE size = {0, 0};
  HDC dc = GetDC(StatusBar);
  if (dc) {
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(StatusBar, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    GetTextExtentPoint32A(dc, longest, lstrlenA(longest), &size);
    if (old) SelectObject(dc, old);
    ReleaseDC(StatusBar, dc);
  }
  return size.cx + 4 * GetSystemMetrics(SM_CXEDGE) + 8;
}

}  // namespace

void LayoutStatusBar(WPARAM wParam, LPARAM lParam) {
  SendMessageA(StatusBar, WM_SIZE, wParam, lParam);
  int width = LOWORD(lParam);
  // The encoding takes its room at the right end; the path and the caret position share the rest
  // as six to one.
  int encoding = EncodingPartWidth();
  if (encoding > width / 3) encoding = width / 3;
  int rest = width - encoding;
  StatusBarParts[0] = rest * 6 / 7;
  StatusBarParts[1] = rest;
  StatusBarParts[2] = width;
  if (width < 2 || StatusBarParts[0] < 1) StatusBarParts[0] = 0;  // too narrow to write into: texts come with the next layout
  SendMessageA(StatusBar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(StatusBarParts));
}

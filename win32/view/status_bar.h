// The status window at the bottom of the main window: document path, caret line:column and the
// document's encoding. It shows what it is given. Settings.StatusBarSetting is the choice stored
// in vorna.ini; whether the bar is shown the window alone holds (StatusBarShown): hidden while the
// text wraps.
#pragma once
#include <windows.h>

extern HWND StatusBar;
extern bool StatusTextsFilled;

void InitStatusBarState();
// Shown at once when Settings.StatusBarShown (the settings' start value) says so.
HWND CreateStatusBar(HWND parent);
// Whether the bar is there and shown.
bool StatusBarShown();
// Writes the zero-based caret position as "line:column", counted from 1, into part 1 while the
// bar is shown and laid out.
void ShowCaretPosition(int line, int column);
// Shows the bar when hidden and hides it when shown, growing or shrinking the main window by its
// height so that the edit area keeps its size; the check mark follows Settings.StatusBarSetting.
void ToggleStatusBar();
void CheckStatusBarMenu();
// Writes a text into a part while the bar is shown, switched on and laid out.
void SetStatusText(int part, const char* text);
// The bar's part of a WM_SIZE of the main window while the bar is shown.
void LayoutStatusBar(WPARAM wParam, LPARAM lParam);
// The client height of the bar while it is shown, else 0.
int StatusBarHeight();

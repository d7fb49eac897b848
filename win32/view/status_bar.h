// The status window at the bottom of the main window: document path and caret line:column.
// It shows what it is given; Settings.StatusBarSetting and StatusBarShown say whether it is on.
#pragma once
#include <windows.h>

extern HWND StatusBar;
extern bool StatusTextsFilled;

void InitStatusBarState();
HWND CreateStatusBar(HWND parent);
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

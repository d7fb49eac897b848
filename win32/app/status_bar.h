// The status window at the bottom of the main window: document path and caret line:column.
#pragma once
#include <windows.h>

extern HWND StatusBar;
extern WNDPROC StatusBarClassProc;
extern int StatusBarParts[2];
extern bool StatusTextsFilled;

void InitStatusBarState();
HWND CreateStatusBar(HWND parent);
LRESULT CALLBACK StatusBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void UpdateStatusPosition();
void ToggleStatusBar();
void CheckStatusBarMenu();
// Writes a text into a part while the bar is shown, switched on and laid out.
void SetStatusText(int part, const char* text);
// WM_SIZE of the main window while the bar is shown. Returns the bar's client height.
int LayoutStatusBar(WPARAM wParam, LPARAM lParam);

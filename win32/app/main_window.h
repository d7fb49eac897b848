// The main window procedure and its command dispatch.
#pragma once
#include <windows.h>

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void CheckWordWrapMenu(bool on);
void AddTrayIcon();
void RemoveTrayIcon();
// Runs the command with this id as the menu would (ranges first, then the command table).
void RunCommand(UINT id);

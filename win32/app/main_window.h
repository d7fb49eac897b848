// The main window procedure (its commands: app/commands.h) and the tray icon.
#pragma once
#include <windows.h>

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void AddTrayIcon();
void RemoveTrayIcon();

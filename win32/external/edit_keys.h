// The subclass procedure of the edit view: keys and mouse messages it handles itself.
#pragma once
#include <windows.h>

LRESULT CALLBACK EditViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

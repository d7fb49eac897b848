// The keys, characters and mouse messages the edit view handles itself. Each handler answers
// whether the message still goes on to the edit control.
#pragma once
#include <windows.h>

// The subclass procedure of every edit view (SetEditViewProc): the messages below, then on to
// EditClassProc.
LRESULT CALLBACK EditViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Forgets an undo waiting for Ctrl+H and the F11 direction (start-up).
void InitKeyState();

// WM_KEYDOWN and WM_SYSKEYDOWN: Ctrl+1..9 inserts, Alt+Enter, Escape, the arrow and page keys,
// Shift+Insert (paste), F1 to F12.
bool OnViewKeyDown(UINT message, WPARAM key);

// WM_CHAR with Ctrl held: Ctrl+A, B, E, F, G, H, L, P, Q, U, W and Z.
bool OnViewChar(HWND view, WPARAM character);

// WM_SYSCHAR with Alt held: Alt+N, Q, R and S (lower-case letters only).
bool OnViewSysChar(WPARAM character);

// WM_LBUTTONDBLCLK: on a shown character table that was not typed into, switches it to the
// other numbering.
void OnViewDoubleClick(HWND view);

// The EDIT control that holds the document text.
#pragma once
#include <windows.h>

extern HWND EditView;
extern bool EditWrapping;
extern WNDPROC EditClassProc;

void InitEditViewState();

// Creates an edit control (child 400 of MainWindow) at 0,0 with the given size, wrapping or not,
// subclassed with EditViewProc, carrying over the modified flag of `previous` (if any).
HWND CreateEditView(HWND previous, int width, int height, int wrap);

// Replaces `view` by a new control with the given wrapping, moving text and modified flag
// across. Returns the view to use from now on: the old one when the new control cannot be made
// or the text cannot be copied (the text is never lost).
HWND RecreateEditView(HWND view, int wrap);

// Empties the view, sets the text, shows the view and refreshes the status bar position.
void SetEditText(HWND view, const char* text);

// Zero-based line and column of the selection start in EditView.
bool GetCaretLineColumn(int* line, int* column);

// Mode 0 saves the first visible line and the caret, 1 restores both, 2 restores the scroll
// only. Returns the saved caret.
int EditViewState(int mode);

// Selection of the view, from EM_GETSEL's out-parameters (right beyond 64 KB as well).
void GetEditSelection(HWND view, DWORD* start, DWORD* end);

// The EDIT control that holds the document text.
#pragma once
#include <windows.h>

extern HWND EditView;
extern WNDPROC EditClassProc;

void InitEditViewState();

// Whether the view wraps its lines: the control was made without horizontal scrolling. The
// control alone holds this; Settings.WordWrapSetting is the choice stored in vorna.ini.
bool EditWrapping();

// The subclass procedure of every edit view from now on: the keys and mouse messages the view
// handles itself, given by the application before the first view is made; it passes everything
// on to EditClassProc.
void SetEditViewProc(WNDPROC proc);

// Creates an edit control (child ID_EDITVIEW of MainWindow) at 0,0 with the given size, wrapping
// or not, subclassed with the procedure of SetEditViewProc, carrying over the modified flag of
// `previous` (if any).
HWND CreateEditView(HWND previous, int width, int height, bool wrap);

// Where the edit view goes in a main window client area of this size: all of it above the
// status bar, when that is shown.
RECT EditViewArea(int clientWidth, int clientHeight);

// Replaces EditView by a new control with the given wrapping, moving text, font and modified flag
// across. False when EditView stays as it was: the new control cannot be made or the text cannot
// be copied (the text is never lost).
bool RewrapEditView(bool wrap);

// Zero-based line and column of the selection start in EditView.
bool GetCaretLineColumn(int* line, int* column);

// The caret's line and column into the status bar.
void UpdateStatusPosition();

// Remembers the first visible line and the caret of EditView; returns the caret.
int SaveViewPosition();
// Brings back the remembered first visible line and caret (RestoreViewPosition) or only the
// first visible line (RestoreViewScroll), on a new text or on the text left as it was. Either
// uses up the remembered position.
void RestoreViewPosition();
void RestoreViewScroll();
// A position remembered and not yet brought back: a reload restores it, unless something in
// between (Word Wrap) restored it already.
bool ViewPositionSaved();

// The control's own undo (WM_UNDO or EM_UNDO passed on to EditClassProc), run with redraw off and
// the view at the top of the text; then the first visible line comes back and the caret is
// scrolled into view, as the undo does itself. Wine's edit control lays out a whole restored text
// at more than twice the cost while it shows a place far down in it.
LRESULT UndoFromTheTop(HWND view, UINT message, WPARAM wParam, LPARAM lParam);

// Selection of the view, from EM_GETSEL's out-parameters (right beyond 64 KB as well).
void GetEditSelection(HWND view, DWORD* start, DWORD* end);

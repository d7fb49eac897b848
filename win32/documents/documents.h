// Loading and saving the document, the caption, and the file dialogs.
#pragma once
#include <windows.h>

// IDM_OPEN: opens the pending request, or asks with the open dialog when OpenSource is OpenFrom::Dialog.
void LoadDocument(HWND owner);

// Mode 0 saves to path (asks for a name when it is empty), 1 saves as, 2 only chooses a name.
// 1 when written (or, mode 2, a name chosen); 0 when declined, cancelled or failed.
int SaveDocument(char* path, int mode);

// Caption of the main window and status part 0 from the document path.
void UpdateCaption(const char* path);

// Hands a file too large for this system to the alternative editor.
void HandOffLargeFile(const char* path);

// The File Format menu's check marks.
void CheckFormatMenu(bool linux);

// Repairs a folder path before a file dialog starts in it (network probe, nearest parent).
void CheckPathReachable(char* path);
// "Text Files", the pattern list, "All Files", "*.*" as a double-NUL-terminated filter.
void BuildFileFilter(char* destination);
// Fills the common fields of the open and save dialogs.
void PrepareFileDialog(OPENFILENAMEA& dialog, char* file, char* filter, DWORD flags);

extern bool FileDialogEnlargePending;
UINT_PTR CALLBACK FileDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

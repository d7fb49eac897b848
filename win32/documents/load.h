// Opening a document into the edit view.
#pragma once
#include <windows.h>

// IDM_OPEN: opens the pending request, or asks with the open dialog when OpenSource is
// OpenFrom::Dialog.
void LoadDocument(HWND owner);

// Hands a file too large for this system to the alternative editor.
void HandOffLargeFile(const char* path);

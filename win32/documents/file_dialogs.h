// The open and save dialogs' common parts.
#pragma once
#include <windows.h>
#include <commdlg.h>

// Repairs a folder path before a file dialog starts in it (network probe, nearest parent).
void CheckPathReachable(char* path);
// "Text Files", the pattern list, "All Files", "*.*" as a double-NUL-terminated filter.
void BuildFileFilter(char* destination);
// Fills the common fields of the open and save dialogs.
void PrepareFileDialog(OPENFILENAMEA& dialog, char* file, char* filter, DWORD flags);

// The first file dialog of a run is enlarged again after this (start-up).
void InitFileDialogState();

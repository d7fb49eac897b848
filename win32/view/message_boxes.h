// The message boxes every part of the program uses for what the user must see.
#pragma once
#include <windows.h>

// Text and caption from the string table (128 characters each), owned by `owner`.
void ResourceMessageBox(HWND owner, UINT textId, UINT captionId, UINT style);

// Information box owned by MainWindow with the caption ProgramCaption. Returns the box's result.
int InfoBox(const char* text);

// A box owned by MainWindow with the caption ProgramCaption and the given style.
int CaptionBox(const char* text, UINT style);

// "Memory Error" as text and caption, with the error icon.
void ShowMemoryError();

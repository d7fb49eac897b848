// The message boxes every part of the program uses for what the user must see. Every box of the
// program is shown through CaptionBox.
#pragma once
#include <windows.h>

// A box owned by MainWindow with the given style and the caption ProgramCaption, or `caption`
// when one is given. Returns the box's result.
int CaptionBox(const char* text, UINT style, const char* caption = nullptr);

// An information box: CaptionBox with MB_ICONINFORMATION.
int InfoBox(const char* text);

// "Memory Error" from the string table as text and caption, with the error icon.
void ShowMemoryError();

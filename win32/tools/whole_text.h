// The frame every whole-text tool shares: the text of the edit view fetched into TextBuffer,
// and a result put back without touching the document's modified mark.
#pragma once
#include <windows.h>

// Copies the text of EditView with its terminating zero into TextBuffer (grown to its length + 1
// and the standard spare bytes); *length receives the length copied. False, after the
// "Memory Error" report, when the buffer cannot grow; *length then holds the text's length.
bool FetchEditText(int* length);

// Puts `text` into EditView with redraw off, keeping the modified flag as it was. The caret ends
// at the start of the text and the view at its top; EditViewState brings the old view back.
void ReplaceEditText(const char* text);

// The whole text of an edit control at once: taken into a working buffer, or put back in one go.
// Loading, saving, the whole-text tools, search and the word-wrap re-creation all go through here.
#pragma once
#include <windows.h>

#include "view/buffers.h"

// Copies the whole text of `view` with its terminating zero into `buffer` (grown to the text's
// length + 1 and the standard spare bytes). Returns the number of characters copied, which may
// be fewer than the length the control reports (a double-byte code page counts more), or -1
// after the "Memory Error" report when the buffer cannot grow.
int TakeViewText(HWND view, vorna::GrowBuffer& buffer);

// What becomes of the document's modified mark when a whole text is put into the view (setting
// the text alone clears it).
enum class ModifiedMark { Keep, Clear, Set };

// How PutViewText leaves the view. By default the mark is kept and the caret and the view stand
// at the start of the text.
struct ViewTextPut {
  ModifiedMark modified = ModifiedMark::Keep;
  bool keepFirstLine = false;  // scroll back to the first visible line of before
  bool select = false;         // select [selectStart, selectEnd) and scroll it into view
  DWORD selectStart = 0, selectEnd = 0;
  bool emptyUndo = false;      // the change cannot be undone
};

// Puts `text` into `view` with redraw off and repaints the view once. Returns the length the
// control reports afterwards (less than the text's when the control did not take all of it).
int PutViewText(HWND view, const char* text, const ViewTextPut& how = ViewTextPut());

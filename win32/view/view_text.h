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

// What the edit control's own undo holds after the put.
enum class ViewUndo {
  Empty,     // a new text: nothing to undo
  OneStep,   // the text before, as one step of the control's undo (a second undo gives the new
             // text back); the undo of earlier typing is replaced by it
};

// How PutViewText leaves the view. By default the mark is kept, the undo is emptied and the
// caret and the view stand at the start of the text.
struct ViewTextPut {
  ModifiedMark modified = ModifiedMark::Keep;
  ViewUndo undo = ViewUndo::Empty;
  bool keepFirstLine = false;  // scroll back to the first visible line of before
  bool select = false;         // select [selectStart, selectEnd) and scroll it into view
  DWORD selectStart = 0, selectEnd = 0;
};

// Puts `text` into `view` with redraw off and repaints the view once. Returns the length the
// control reports afterwards (less than the text's when the control did not take all of it).
int PutViewText(HWND view, const char* text, const ViewTextPut& how = ViewTextPut());

// Appends `text` at the end of `view`, with the caret after it and scrolled into view; the
// modified mark stays as it was and the change cannot be undone. Works without asking the control
// for its whole length (which costs a pass over a long text). False when the view did not take it.
bool AppendViewText(HWND view, const char* text);

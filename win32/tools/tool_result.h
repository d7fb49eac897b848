// How a whole-text tool puts its result back into the edit view.
#pragma once

// Puts a tool's result into EditView as one step of the control's own undo (the text before comes
// back byte for byte; a second undo gives the result again), with the document's modified mark
// kept and the view at the top of the text. Tools call it only for a result that differs from the
// text, so that a tool that changes nothing leaves the undo of the last typing in place.
void PutToolResult(const char* result);

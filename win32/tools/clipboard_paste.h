// The conversion of clipboard text with bare line feeds before the edit view pastes it.
#pragma once

// When the clipboard's text holds a line feed without a carriage return before it, puts the text
// back with CR LF line breaks, and the clipboard's Unicode text converted the same way (so that
// no older Unicode form is pasted instead); every other format stays. On Windows 98 and Me the
// clipboard is emptied and gets the converted text alone. The paste then goes on as usual. When
// the conversion cannot be put back the clipboard stays as it was; it is always closed. Returns 0.
int ConvertClipboardText();

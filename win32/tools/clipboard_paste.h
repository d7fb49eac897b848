// The conversion of clipboard text with bare line feeds before the edit view pastes it.
#pragma once

// When the clipboard's text holds a line feed without a carriage return before it, puts the text
// back with CR LF line breaks (the clipboard is emptied first, so that no older Unicode form of
// the text is pasted instead). The paste then goes on as usual. On every failure the clipboard
// stays as it was and is closed. Returns 0.
int ConvertClipboardText();

// The inserts, the character table and standard output.
#pragma once

// Types an insert string into the edit view (Ctrl+1 to Ctrl+9 and the Insert menu).
void TypeText(const char* text);

// The menu commands: today's date typed in short or long form, the character table, the whole
// text on standard output.
void ShortDateCommand();
void LongDateCommand();
void PrintCharsCommand();
void StdoutCommand();

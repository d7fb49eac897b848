// File > Format: the document's line endings, PC (CR LF) or Linux (LF), and its encoding, as
// saving writes them.
#pragma once

// The format menu's check marks: the line endings and the encoding (DocumentEncoding).
void CheckFormatMenu(bool linux);

void FormatPcCommand();
void FormatLinuxCommand();
// IDM_ENCODING_ANSI .. IDM_ENCODING_UTF16_BE: the encoding the next save writes.
void EncodingCommand(unsigned id);

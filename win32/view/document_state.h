// The document shown in the edit view: its file and the format it is saved in.
#pragma once
#include "core/documents/text_encoding.h"
#include "settings/process_values.h"

extern char DocumentPath[PATH_BUFFER];
extern bool LinuxFlag;
extern bool NulFlag;
// The encoding saving writes. Set by loading and by the File Format menu; ANSI for a new text.
extern vorna::TextEncoding DocumentEncoding;
// A UTF-8 file with characters outside the code page, shown as its bytes (and saved back as they
// are, DocumentEncoding being ANSI). Cleared when an encoding is chosen.
extern bool Utf8AsBytesFlag;
// A UTF-16 file lost characters on the way to the code page (shown as '?'), or had an odd length
// or unpaired surrogates: like NulFlag, its original form cannot be written back.
extern bool EncodingLossFlag;

// ANSI, as New, Print Chars and a failed start-up load leave the document.
void ResetDocumentEncoding();
// Whether a plain Save would not write the file back in the form it was read in (NUL bytes,
// characters lost), and the answer that saves it anyway.
bool FormatWillChange();
void AcceptFormatChange();
// The status bar's name of the encoding: "UTF-8 as bytes" or the encoding's label.
const char* EncodingStatusText();

void InitDocumentState();

/*
 * Holds the document's path and format flags. A new document gets an empty path, every flag
 * cleared and ANSI encoding.
 */
#include "view/document_state.h"

char DocumentPath[PATH_BUFFER];
bool LinuxFlag;
bool NulFlag;
vorna::TextEncoding DocumentEncoding;
bool Utf8AsBytesFlag;
bool EncodingLossFlag;

void InitDocumentState() {
  DocumentPath[0] = 0;
  LinuxFlag = NulFlag = false;
  ResetDocumentEncoding();
}

void ResetDocumentEncoding() {
  DocumentEncoding = vorna::TextEncoding::Ansi;
  Utf8AsBytesFlag = EncodingLossFlag = false;
}

// After AcceptFormatChange clears both marks, this answers false.
bool FormatWillChange() { return NulFlag || EncodingLossFlag; }

void AcceptFormatChange() { NulFlag = EncodingLossFlag = false; }

const char* EncodingStatusText() { return Utf8AsBytesFlag ? "UTF-8 as bytes" : vorna::EncodingLabel(DocumentEncoding); }

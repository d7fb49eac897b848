// The document's encoding at the file boundary: the bytes of a UTF-8 or UTF-16 file become text
// in the system's ANSI code page when it is read, and the text goes back into the document's
// encoding when it is written. Only the code-page step is the system's; the rest is core's.
#pragma once
#include <cstddef>

#include "core/documents/text_encoding.h"

// What reading a file's bytes found.
struct LoadedEncoding {
  vorna::TextEncoding encoding = vorna::TextEncoding::Ansi;  // what saving writes
  bool utf8AsBytes = false;  // UTF-8 with characters outside the code page: shown as its bytes
  bool faithful = true;      // false: characters were lost ('?'), the file's form cannot come back
};

// Decode step of loading. TextBuffer holds the file's *length bytes and a terminating zero; a
// UTF-8 or UTF-16 file is converted to the code page, after which TextBuffer holds the text
// (without signature, zero-terminated) and *length its length. False after the "Memory Error"
// report (TextBuffer then still holds the file's bytes).
bool DecodeFileText(size_t* length, LoadedEncoding* found);

// Encode step of saving: text[0..length) in the code page as the bytes of `encoding`, signature
// first when it has one. *bytes is text itself for Ansi, else TextBuffer. False after the
// "Memory Error" report.
bool EncodeFileText(const char* text, size_t length, vorna::TextEncoding encoding, const char** bytes,
                    size_t* count);

// Tests: convert through the system's conversion calls for every code page, as for a code page
// of more than one byte per character, instead of through the table of a single-byte one.
void UseConversionCallsOnly(bool on);

#pragma once
#include <cstddef>

namespace vorna {

// Load side: converts file bytes into the editor's CR LF text.
// - every LF that does not follow a CR gets a CR in front of it and sets *linuxFlag (never cleared);
// - CR NUL LF becomes CR LF (source[i + 1] is overwritten with CR) and does not count as a NUL;
// - any other NUL byte becomes a blank, in source as well, and sets *nulFlag;
// - a lone CR stays a lone CR; every other byte is copied unchanged.
// Writes a terminating NUL to destination and returns the converted length (without it).
// *nulFlag is cleared first. destination must hold CrLfConvertedBound(source, length) + 1 bytes.
size_t ConvertToCrLf(char* destination, char* source, size_t length, bool* linuxFlag, bool* nulFlag);

// An upper bound of ConvertToCrLf's result length: length plus the number of LF bytes.
size_t CrLfConvertedBound(const char* source, size_t length);

// Save side: converts the editor's text to LF line ends.
// A CR is dropped when the next byte is LF or CR, or when the byte written just before it is an
// LF; any other CR becomes LF. Reads source[length] (the terminator after the text). Writes no
// terminating NUL; returns the number of bytes written (at most length). destination may be
// source itself (the text shrinks in place); otherwise the two must not overlap.
size_t ConvertToLf(char* destination, const char* source, size_t length);

}  // namespace vorna

// The Unicode forms a text file may come in, recognised from its bytes, and the conversions
// between UTF-8 and UTF-16 code units.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorna {

// The encoding a document is read in and written back in. Ansi is the system's code page.
enum class TextEncoding { Ansi, Utf8, Utf8Signature, Utf16Le, Utf16Be };

// The signature an encoding writes at the start of a file (EF BB BF, FF FE, FE FF), "" for Ansi
// and Utf8; its length in bytes.
const char* EncodingSignature(TextEncoding encoding);
size_t SignatureLength(TextEncoding encoding);
bool IsUtf16(TextEncoding encoding);

// A signature decides. Without one, a text that is valid UTF-8 (no overlong forms, no encoded
// surrogates, nothing above U+10FFFF) and holds at least one multi-byte sequence is Utf8;
// everything else, UTF-16 without a signature included, is Ansi. Reads the text once.
TextEncoding DetectEncoding(const char* bytes, size_t length);

// Whether a file of `fileSize` bytes in this encoding ends inside a character, as while a writer is
// still adding to it: a UTF-8 sequence cut short, an odd byte of UTF-16, a UTF-16 high surrogate
// without its pair. `last` holds the file's last `count` bytes (count is min(fileSize, 4)). Always
// false for Ansi.
bool EndsInsideCharacter(const char* last, size_t count, uint64_t fileSize, TextEncoding encoding);

// The short name the status bar shows: "ANSI", "UTF-8", "UTF-8 Sig", "UTF-16 LE", "UTF-16 BE".
const char* EncodingLabel(TextEncoding encoding);

// Valid UTF-8 to UTF-16 code units (at most `length` units are written). Returns the number of
// units, or (size_t)-1 at the first sequence DetectEncoding would not accept.
size_t Utf8ToUtf16(const char* bytes, size_t length, char16_t* units);

// UTF-16 code units to UTF-8 (at most 3 bytes per unit). An unpaired surrogate becomes '?'.
size_t Utf16ToUtf8(const char16_t* units, size_t count, char* bytes);

// The code units of UTF-16 file bytes in the given byte order: length / 2 of them (an odd last
// byte is left out).
void Utf16BytesToUnits(const char* bytes, size_t length, bool bigEndian, char16_t* units);
// Code units to file bytes in the given byte order (2 bytes per unit).
void Utf16UnitsToBytes(const char16_t* units, size_t count, bool bigEndian, char* bytes);

// Replaces each character beyond the Basic Multilingual Plane (a surrogate pair) and each unpaired
// surrogate with one '?', in place, as no single-byte or double-byte code page holds them.
// Returns the new number of units; *replaced tells whether there was any.
size_t ReplaceSurrogates(char16_t* units, size_t count, bool* replaced);

}  // namespace vorna

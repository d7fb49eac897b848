#pragma once
#include <cstddef>

namespace vorna {

// Bounded copy: at most size - 1 bytes and a terminator. Returns false when the text was cut.
bool CopyBounded(char* destination, size_t size, const char* source);

// Case-insensitive comparison of ASCII letters, as the C library's stricmp in the "C" locale.
int CompareNoCaseAscii(const char* a, const char* b);

}  // namespace vorna

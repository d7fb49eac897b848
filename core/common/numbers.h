#pragma once
#include <cstdint>

namespace vorna {

// Reads a number the way the C library's atol does on the program's platform (32-bit long):
// optional leading blanks (space, tab, CR, LF, VT, FF), an optional sign, then decimal digits up
// to the first other character. No digits give 0. Values beyond the 32-bit range are clamped.
int32_t ReadAtol(const char* text);

}  // namespace vorna

#pragma once
#include <cstddef>
#include <string>

namespace vorna {

// Width of one entry of the character table: " 065: A  " or "0x41: A  ".
constexpr size_t CHAR_TABLE_ENTRY_WIDTH = 9;

// The character table of Print Chars. When faceName is not empty it starts with the face name
// in upper case (ASCII letters; the caller may upper-case the rest of its code page first) and
// ":\r\n". Then 32 lines of eight entries for the byte values 0 to 255, each line ending in
// "\r\n": the entry of value i is " %03d: %c  " (decimal) or "0x%02X: %c  " (hexadecimal),
// where the character is i itself except that 0, 9 (tab) and 10 (line feed) show as a blank.
std::string BuildCharTableText(const char* faceName, bool decimal);

}  // namespace vorna

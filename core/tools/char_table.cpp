/*
 * Formats every byte value 0 to 255 as a labelled entry, eight to a line, under an optional
 * upper-cased face-name heading.
 */
#include "core/tools/char_table.h"

#include <cstdio>

namespace vorna {

std::string BuildCharTableText(const char* faceName, bool decimal) {
  std::string out;
  // Room for a short heading, 256 nine-character entries and 32 line breaks; a longer face name
  // just grows the string.
  out.reserve(64 + 256 * CHAR_TABLE_ENTRY_WIDTH + 32 * 2);
  if (faceName && faceName[0]) {
    for (const char* c = faceName; *c; ++c) out += (*c >= 'a' && *c <= 'z') ? static_cast<char>(*c - 32) : *c;
    out += ":\r\n";
  }
  for (int i = 0; i < 256; ++i) {
    char shown = (i == 0 || i == 9 || i == 10) ? ' ' : static_cast<char>(i);
    char entry[16];
    std::snprintf(entry, sizeof entry, decimal ? " %03d: " : "0x%02X: ", i);
    out += entry;
    out += shown;
    out += "  ";
    // Fires after entries 7, 15, …, 255, so the last line also ends in CRLF.
    if ((i + 1) % 8 == 0) out += "\r\n";
  }
  return out;
}

}  // namespace vorna

#pragma once
#include <cstdint>
#include <functional>

namespace vorna {

// The lower-case map of the 256 byte values of the user's ANSI code page. Two bytes match
// without regard to case when their `lower` entries are equal; the set of bytes sharing an entry
// is that entry's fold class. Beside the map the table keeps, per byte, the size of its fold class
// and, for a class of two, the other member: the searches use them to skip ahead to candidates.
// Build it with MakeCaseFoldTable, never by filling `lower` alone.
struct CaseFoldTable {
  unsigned char lower[256];
  uint16_t classSize[256];   // how many bytes c have lower[c] == lower[b] (1 to 256)
  unsigned char partner[256];  // classSize 2: the other member; otherwise b itself
};

// Builds the table from a finished map (entry b = lower-case form of b).
CaseFoldTable MakeCaseFoldTable(const unsigned char (&lower)[256]);

// Builds the table by asking lowerOf for each byte value 0 to 255 in turn.
CaseFoldTable MakeCaseFoldTable(const std::function<unsigned char(unsigned char)>& lowerOf);

// Every byte folds to itself (a search through it matches case).
CaseFoldTable IdentityCaseFoldTable();

// The lower-case map of the Western (Latin-1 based) ANSI code page: A-Z, the accented capitals
// 0xC0-0xDE except the multiplication sign 0xD7, and 0x8A, 0x8C, 0x8E, 0x9F to their small forms.
CaseFoldTable WesternCaseFoldTable();

// True when a and b have the same length and their bytes fold alike.
bool EqualNoCase(const char* a, const char* b, const CaseFoldTable& fold);

}  // namespace vorna

/*
 * Builds case-fold tables from a byte-to-lower map and compares strings through them.
 * MakeCaseFoldTable counts each fold value's members in one pass, then records class sizes and
 * pairs two-member classes in a second; the other builders only supply the map.
 */
#include "core/common/case_fold.h"

namespace vorna {

CaseFoldTable MakeCaseFoldTable(const unsigned char (&lower)[256]) {
  CaseFoldTable table;
  uint16_t members[256] = {};
  for (int b = 0; b < 256; ++b) {
    table.lower[b] = lower[b];
    // The counts are 16-bit because one class can hold all 256 bytes.
    ++members[lower[b]];
  }
  // For each fold value, the first member seen; a class of two pairs its members up.
  int first[256];
  for (int v = 0; v < 256; ++v) first[v] = -1;
  for (int b = 0; b < 256; ++b) {
    table.classSize[b] = members[lower[b]];
    table.partner[b] = static_cast<unsigned char>(b);
    int& seen = first[lower[b]];
    if (seen < 0) {
      seen = b;
    } else if (members[lower[b]] == 2) {
      table.partner[b] = static_cast<unsigned char>(seen);
      table.partner[seen] = static_cast<unsigned char>(b);
    }
  }
  return table;
}

CaseFoldTable MakeCaseFoldTable(const std::function<unsigned char(unsigned char)>& lowerOf) {
  unsigned char lower[256];
  for (int b = 0; b < 256; ++b) lower[b] = lowerOf(static_cast<unsigned char>(b));
  return MakeCaseFoldTable(lower);
}

CaseFoldTable IdentityCaseFoldTable() {
  return MakeCaseFoldTable([](unsigned char b) { return b; });
}

CaseFoldTable WesternCaseFoldTable() {
  return MakeCaseFoldTable([](unsigned char b) -> unsigned char {
    if (b >= 'A' && b <= 'Z') return static_cast<unsigned char>(b + 32);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<unsigned char>(b + 32);
    switch (b) {
      case 0x8A: return 0x9A;
      case 0x8C: return 0x9C;
      case 0x8E: return 0x9E;
      case 0x9F: return 0xFF;
      default: return b;
    }
  });
}

bool EqualNoCase(const char* a, const char* b, const CaseFoldTable& fold) {
  const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
  for (;; ++x, ++y) {
    if (fold.lower[*x] != fold.lower[*y]) return false;
    // Reached only when the folds matched, so a terminator against a non-zero byte that folds to
    // the same value still fails.
    if (!*x || !*y) return !*x && !*y;
  }
}

}  // namespace vorna

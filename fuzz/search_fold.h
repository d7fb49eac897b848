// The fold table a search target runs with, picked by the input: the Western code page, none
// (every byte itself), or classes of many bytes (b % modulus), which no code page has but which
// take the searches through their paths for large classes.
#pragma once
#include <fuzzer/FuzzedDataProvider.h>

#include "core/common/case_fold.h"

namespace vorna {

inline CaseFoldTable FuzzFoldTable(FuzzedDataProvider& input) {
  const uint8_t kind = input.ConsumeIntegral<uint8_t>();
  switch (kind % 4) {
    case 0:
    case 1: return WesternCaseFoldTable();
    case 2: return IdentityCaseFoldTable();
    default: {
      const unsigned modulus = 1 + (kind >> 2) % 64;
      return MakeCaseFoldTable([modulus](unsigned char b) { return static_cast<unsigned char>(b % modulus); });
    }
  }
}

// Zero bytes end the reference's texts: the edit view holds none.
inline void NoZeroBytes(std::string& text) {
  for (char& c : text) {
    if (c == 0) c = 1;
  }
}

}  // namespace vorna

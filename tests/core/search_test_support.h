// Test support for the search: a fold table with a class of three, the plain scans the fast
// searches are checked against, and random text for comparing them.
#pragma once
#include <cstring>
#include <random>
#include <string>

#include "core/common/case_fold.h"

namespace vorna {

// A table where 'a', 'A' and 'x' fold alike (a class of three), next to the usual b/B pair.
inline CaseFoldTable WideClassTable() {
  return MakeCaseFoldTable([](unsigned char b) -> unsigned char {
    if (b == 'A' || b == 'x') return 'a';
    if (b == 'B') return 'b';
    return b;
  });
}

// The case-insensitive search as the plain left-to-right scan over zero-terminated text: compare
// the folded first pattern byte at each candidate, then the rest; stop when the pattern no longer
// fits.
inline const char* ReferenceFindNoCase(const char* text, const char* pattern, const CaseFoldTable& fold) {
  const unsigned char* t = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(pattern);
  size_t n = std::strlen(text), m = std::strlen(pattern);
  if (n < m) return nullptr;
  for (;;) {
    while (fold.lower[*t] != fold.lower[p[0]]) {
      ++t;
      if (--n < m) return nullptr;
    }
    size_t j = 0;
    while (j < m && fold.lower[t[j]] == fold.lower[p[j]]) ++j;
    if (j == m) return reinterpret_cast<const char*>(t);
    ++t;
    if (--n < m) return nullptr;
  }
}

// `length` characters drawn from the alphabet.
inline std::string RandomText(std::mt19937& rng, const std::string& alphabet, size_t length) {
  std::string s;
  for (size_t i = 0; i < length; ++i) s += alphabet[rng() % alphabet.size()];
  return s;
}

}  // namespace vorna

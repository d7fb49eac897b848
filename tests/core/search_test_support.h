// Test support for the search: a fold table with a class of three, the plain scans the fast
// searches are checked against, the Replace command step by step, and random text for comparing
// them.
#pragma once
#include <cstdint>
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

// The Replace command step by step, on a string standing in for the edit view: FindInView in
// counting mode and ReplaceNext, repeated while ReplaceNext answers 1.
struct LiteralReplace {
  std::string view;
  std::string searchText, replaceText;
  bool matchCase = false;
  const CaseFoldTable* fold = nullptr;
  int32_t searchPos = 0;
  int32_t replaceCount = 0, occurrenceBudget = -1, replaceLengthLimit = 0, replaceDelta = 0;
  int beeps = 0;
  int32_t selStart = 0, selEnd = 0;

  const char* Search(const char* text) const {
    return matchCase ? std::strstr(text, searchText.c_str())
                     : ReferenceFindNoCase(text, searchText.c_str(), *fold);
  }

  int FindInView(int32_t& pos, bool counting) {
    std::string work = view;  // the copy in the work buffer
    if (counting && occurrenceBudget < 0) {
      if (searchText.empty()) return -1;
      const char* p = work.c_str();
      while ((p = Search(p)) != nullptr) {
        ++occurrenceBudget;
        p += searchText.size();
      }
    }
    const char* hit = Search(work.c_str() + pos);
    if (!hit && pos != 0) {
      pos = 0;
      hit = Search(work.c_str());
      ++beeps;
    }
    if (!hit) return 0;
    int32_t start = static_cast<int32_t>(hit - work.c_str());
    pos = start + static_cast<int32_t>(searchText.size());
    selStart = start;
    selEnd = pos;
    return 1;
  }

  int ReplaceNext(int32_t& pos) {
    int r = FindInView(pos, true);
    if (r < 1) return r;
    view.replace(selStart, selEnd - selStart, replaceText);
    selStart = selEnd = selStart + static_cast<int32_t>(replaceText.size());
    ++replaceCount;
    pos += replaceDelta;
    if (replaceCount > replaceLengthLimit) return 0;
    if (replaceCount > occurrenceBudget) return 0;
    return 1;
  }

  // The command from a selection ending at pos; gives the last ReplaceNext answer.
  int Run(int32_t pos) {
    searchPos = pos;
    selStart = selEnd = pos;
    replaceCount = 0;
    occurrenceBudget = -1;
    replaceLengthLimit = static_cast<int32_t>(view.size());
    replaceDelta = static_cast<int32_t>(replaceText.size()) - static_cast<int32_t>(searchText.size());
    int r;
    while ((r = ReplaceNext(searchPos)) > 0) {
    }
    return r;
  }
};

}  // namespace vorna

#pragma once
#include <cstddef>

#include "core/common/case_fold.h"

namespace vorna {

constexpr size_t NOT_FOUND = static_cast<size_t>(-1);

// A pattern prepared for repeated searches, with regard to case (strstr's matching) or without
// (through the fold table). It picks the two rarest pattern bytes as anchors and skips over the
// text to the places where both anchors fit, then compares the whole pattern there. Holds
// pointers to the pattern and the table: both must outlive the finder. No allocation.
class TextFinder {
 public:
  TextFinder(const char* pattern, size_t patternLength, bool matchCase, const CaseFoldTable& fold);

  // Offset of the leftmost occurrence in text[0, length) that starts at or after `from`, or
  // NOT_FOUND. An empty pattern is found at `from` (as strstr finds it at the start).
  size_t Find(const char* text, size_t length, size_t from = 0) const;

  size_t PatternLength() const { return length_; }

 private:
  bool MatchesAt(const unsigned char* candidate) const;
  size_t FindScalar(const unsigned char* text, size_t from, size_t last) const;
  size_t FindBlocks(const unsigned char* text, size_t& i, size_t last) const;

  const unsigned char* pattern_;
  size_t length_;
  bool matchCase_;
  const CaseFoldTable* fold_;
  size_t anchor1_ = 0, anchor2_ = 0;  // pattern offsets of the two anchors
  unsigned char anchor1Bytes_[2] = {}, anchor2Bytes_[2] = {};  // the bytes each anchor accepts
  bool anchorsArePairs_ = false;  // both anchors accept one or two bytes only
};

// The leftmost case-insensitive occurrence of pattern in text (both zero-terminated), or null.
// An empty pattern gives text.
const char* FindNoCase(const char* text, const char* pattern, const CaseFoldTable& fold);

// The same over counted texts: the offset of the occurrence, or NOT_FOUND.
size_t FindNoCaseIn(const char* text, size_t length, const char* pattern, size_t patternLength,
                    const CaseFoldTable& fold);

// The case-sensitive search: exactly strstr's result, over counted texts. NOT_FOUND for none.
size_t FindMatchCaseIn(const char* text, size_t length, const char* pattern, size_t patternLength);

// Non-overlapping occurrences from the start of the text, each search going on right after the
// previous occurrence ("aa" in "aaaa" counts 2). 0 for an empty pattern.
size_t CountOccurrences(const char* text, size_t length, const char* pattern, size_t patternLength,
                        bool matchCase, const CaseFoldTable& fold);

// One search of the edit view's Find: from pos, and when nothing is found from a pos other than
// 0, once more from the start with a beep (which sounds whether or not the second search finds).
struct FindOutcome {
  int result = 0;     // 1 found, 0 nothing found, -1 empty pattern (the search cannot run)
  size_t start = 0;   // found: the occurrence
  size_t end = 0;     // found: start + pattern length, the new search position
  bool beep = false;  // the search wrapped to the start
};
// A pos beyond the text counts as its end.
FindOutcome FindWithWrap(const char* text, size_t length, size_t pos, const char* pattern,
                         size_t patternLength, bool matchCase, const CaseFoldTable& fold);

}  // namespace vorna

#include "core/search/find_text.h"

#include <cstdint>
#include <cstring>

// On x86 the candidates are scanned 16 at a time with SSE2 where the processor has it.
#include "core/common/sse2.h"

namespace vorna {

namespace {

// Rough share of each byte in ordinary text (prose, lists, source code), in arbitrary units:
// blanks and the common small letters are frequent, capitals, digits and punctuation rarer.
// Only the order matters: the rarest pattern bytes make the best anchors.
uint32_t ByteFrequency(unsigned char b) {
  static const char kLetters[] = "etaoinshrdlcumwfgypbvkjxqz";
  static const uint8_t kLetterShare[] = {100, 72, 65, 60, 56, 54, 50, 49, 48, 34, 32, 22, 22,
                                         19,  19, 18, 16, 16, 15, 12, 8,  6,  1,  1,  1,  1};
  if (b == ' ') return 4 * 160;
  if (b >= 'a' && b <= 'z') return 4 * kLetterShare[std::strchr(kLetters, b) - kLetters];
  if (b >= 'A' && b <= 'Z') return 4 + 4 * kLetterShare[std::strchr(kLetters, b + 32) - kLetters] / 15;
  if (b >= '0' && b <= '9') return 16;
  if (b == '\r' || b == '\n') return 80;
  if (b == '.' || b == ',') return 40;
  if (b == '\t') return 20;
  if (b > ' ' && b < 0x7F) return 8;
  if (b >= 0x80) return 4;
  return 0;
}

constexpr uint32_t UNUSABLE_ANCHOR = UINT32_MAX;

}  // namespace

TextFinder::TextFinder(const char* pattern, size_t patternLength, bool matchCase,
                       const CaseFoldTable& fold)
    : pattern_(reinterpret_cast<const unsigned char*>(pattern)),
      length_(patternLength),
      matchCase_(matchCase),
      fold_(&fold) {
  if (length_ == 0) return;
  // The anchor's cost is the frequency of every byte it accepts; a fold class of more than two
  // bytes cannot be tested with two comparisons and is used only when nothing else is left.
  auto cost = [&](size_t k) -> uint32_t {
    unsigned char b = pattern_[k];
    if (matchCase_) return ByteFrequency(b);
    switch (fold_->classSize[b]) {
      case 1: return ByteFrequency(b);
      case 2: return ByteFrequency(b) + ByteFrequency(fold_->partner[b]);
      default: return UNUSABLE_ANCHOR;
    }
  };
  uint32_t best1 = UNUSABLE_ANCHOR, best2 = UNUSABLE_ANCHOR;
  bool have1 = false, have2 = false;
  for (size_t k = 0; k < length_; ++k) {
    uint32_t c = cost(k);
    if (c == UNUSABLE_ANCHOR) continue;
    if (!have1 || c < best1) {
      if (have1) {
        best2 = best1;
        anchor2_ = anchor1_;
        have2 = true;
      }
      best1 = c;
      anchor1_ = k;
      have1 = true;
    } else if (!have2 || c < best2) {
      best2 = c;
      anchor2_ = k;
      have2 = true;
    }
  }
  if (!have1) return;  // every byte has a wide fold class: the plain table scan
  if (!have2) anchor2_ = anchor1_;
  anchorsArePairs_ = true;
  auto acceptedBytes = [&](size_t k, unsigned char (&bytes)[2]) {
    unsigned char b = pattern_[k];
    bytes[0] = b;
    bytes[1] = matchCase_ ? b : fold_->partner[b];
  };
  acceptedBytes(anchor1_, anchor1Bytes_);
  acceptedBytes(anchor2_, anchor2Bytes_);
}

inline __attribute__((always_inline)) bool TextFinder::MatchesAt(
    const unsigned char* candidate) const {
  if (matchCase_) return std::memcmp(candidate, pattern_, length_) == 0;
  const unsigned char* lower = fold_->lower;
  for (size_t j = 0; j < length_; ++j)
    if (lower[candidate[j]] != lower[pattern_[j]]) return false;
  return true;
}

// Candidates from..last (inclusive) one by one, with memchr when the first anchor is one byte.
size_t TextFinder::FindScalar(const unsigned char* text, size_t from, size_t last) const {
  const size_t k = anchor1_;
  if (anchorsArePairs_ && anchor1Bytes_[0] == anchor1Bytes_[1]) {
    const unsigned char b = anchor1Bytes_[0];
    for (size_t i = from; i <= last; ++i) {
      const void* hit = std::memchr(text + i + k, b, last - i + 1);
      if (!hit) return NOT_FOUND;
      i = static_cast<size_t>(static_cast<const unsigned char*>(hit) - text) - k;
      if (MatchesAt(text + i)) return i;
    }
    return NOT_FOUND;
  }
  const unsigned char* lower = fold_->lower;
  const unsigned char folded = lower[pattern_[k]];
  for (size_t i = from; i <= last; ++i)
    if (lower[text[i + k]] == folded && MatchesAt(text + i)) return i;
  return NOT_FOUND;
}

#if defined(VORNA_SSE2_BLOCKS)

// 16 candidates at a time: the bytes under each anchor, compared with the one or two bytes that
// anchor accepts; only candidates where both anchors fit are compared in full. Leaves i at the
// first candidate it did not look at.
VORNA_SSE2_TARGET size_t TextFinder::FindBlocks(const unsigned char* text, size_t& i,
                                                size_t last) const {
  const __m128i a1 = _mm_set1_epi8(static_cast<char>(anchor1Bytes_[0]));
  const __m128i b1 = _mm_set1_epi8(static_cast<char>(anchor1Bytes_[1]));
  const __m128i a2 = _mm_set1_epi8(static_cast<char>(anchor2Bytes_[0]));
  const __m128i b2 = _mm_set1_epi8(static_cast<char>(anchor2Bytes_[1]));
  const unsigned char* p1 = text + anchor1_;
  const unsigned char* p2 = text + anchor2_;
  for (; i + 15 <= last; i += 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p1 + i));
    __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p2 + i));
    __m128i hits = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(x, a1), _mm_cmpeq_epi8(x, b1)),
                                 _mm_or_si128(_mm_cmpeq_epi8(y, a2), _mm_cmpeq_epi8(y, b2)));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    while (mask) {
      size_t candidate = i + static_cast<size_t>(__builtin_ctz(mask));
      if (MatchesAt(text + candidate)) return candidate;
      mask &= mask - 1;
    }
  }
  return NOT_FOUND;
}
#endif

size_t TextFinder::Find(const char* text, size_t length, size_t from) const {
  if (length_ == 0) return from <= length ? from : NOT_FOUND;
  if (length < length_ || from > length - length_) return NOT_FOUND;
  const unsigned char* t = reinterpret_cast<const unsigned char*>(text);
  const size_t last = length - length_;  // the last candidate start
  size_t i = from;
#if defined(VORNA_SSE2_BLOCKS)
  if (anchorsArePairs_ && ProcessorHasSse2()) {
    size_t at = FindBlocks(t, i, last);
    if (at != NOT_FOUND) return at;
  }
#endif
  return i <= last ? FindScalar(t, i, last) : NOT_FOUND;
}

const char* FindNoCase(const char* text, const char* pattern, const CaseFoldTable& fold) {
  size_t at = FindNoCaseIn(text, std::strlen(text), pattern, std::strlen(pattern), fold);
  return at == NOT_FOUND ? nullptr : text + at;
}

size_t FindNoCaseIn(const char* text, size_t length, const char* pattern, size_t patternLength,
                    const CaseFoldTable& fold) {
  return TextFinder(pattern, patternLength, false, fold).Find(text, length);
}

size_t FindMatchCaseIn(const char* text, size_t length, const char* pattern,
                       size_t patternLength) {
  // The table is not consulted when case matters.
  static const CaseFoldTable identity = IdentityCaseFoldTable();
  return TextFinder(pattern, patternLength, true, identity).Find(text, length);
}

size_t CountOccurrences(const char* text, size_t length, const char* pattern,
                        size_t patternLength, bool matchCase, const CaseFoldTable& fold) {
  if (patternLength == 0) return 0;
  TextFinder finder(pattern, patternLength, matchCase, fold);
  size_t count = 0;
  for (size_t at = finder.Find(text, length); at != NOT_FOUND;
       at = finder.Find(text, length, at + patternLength))
    ++count;
  return count;
}

FindOutcome FindWithWrap(const char* text, size_t length, size_t pos, const char* pattern,
                         size_t patternLength, bool matchCase, const CaseFoldTable& fold) {
  FindOutcome outcome;
  if (patternLength == 0) {
    outcome.result = -1;
    return outcome;
  }
  if (pos > length) pos = length;
  TextFinder finder(pattern, patternLength, matchCase, fold);
  size_t at = finder.Find(text, length, pos);
  if (at == NOT_FOUND && pos != 0) {
    outcome.beep = true;
    at = finder.Find(text, length, 0);
  }
  if (at == NOT_FOUND) return outcome;
  outcome.result = 1;
  outcome.start = at;
  outcome.end = at + patternLength;
  return outcome;
}

}  // namespace vorna

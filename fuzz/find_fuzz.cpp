// The case-insensitive (and case-sensitive) searches against the plain scan and strstr: the first
// occurrence from any start, the finder used again, the count of non-overlapping occurrences and
// the edit view's Find with its wrap.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/common/case_fold.h"
#include "core/search/find_text.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/search_fold.h"
#include "tests/core/search_test_support.h"

namespace {

using namespace vorna;

// The reference's answer as an offset into text, searching from `from`.
size_t Expected(const std::string& text, size_t from, const std::string& pattern, bool matchCase,
                const CaseFoldTable& fold) {
  if (from > text.size()) return NOT_FOUND;
  if (pattern.empty()) return from;
  const char* start = text.c_str() + from;
  const char* hit = matchCase ? std::strstr(start, pattern.c_str())
                              : ReferenceFindNoCase(start, pattern.c_str(), fold);
  return hit ? static_cast<size_t>(hit - text.c_str()) : NOT_FOUND;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const CaseFoldTable fold = FuzzFoldTable(input);
  const bool matchCase = input.ConsumeBool();
  const size_t from = input.ConsumeIntegral<uint16_t>();
  std::string pattern = input.ConsumeRandomLengthString(64);
  std::string text = input.ConsumeRemainingBytesAsString();
  NoZeroBytes(pattern);
  NoZeroBytes(text);
  const size_t n = text.size(), m = pattern.size();

  const size_t first = Expected(text, 0, pattern, false, fold);
  FUZZ_CHECK(FindNoCaseIn(text.data(), n, pattern.data(), m, fold) == first);
  const char* pointer = FindNoCase(text.c_str(), pattern.c_str(), fold);
  FUZZ_CHECK(first == NOT_FOUND ? pointer == nullptr : pointer == text.c_str() + first);
  FUZZ_CHECK(FindMatchCaseIn(text.data(), n, pattern.data(), m) == Expected(text, 0, pattern, true, fold));

  // One finder, used from several places as the Replace loop does.
  const TextFinder finder(pattern.data(), m, matchCase, fold);
  FUZZ_CHECK(finder.PatternLength() == m);
  const size_t start = n ? from % (n + 1) : 0;
  FUZZ_CHECK(finder.Find(text.data(), n, start) == Expected(text, start, pattern, matchCase, fold));
  FUZZ_CHECK(finder.Find(text.data(), n, 0) == Expected(text, 0, pattern, matchCase, fold));

  size_t count = 0;
  if (m > 0) {
    for (size_t at = 0; (at = Expected(text, at, pattern, matchCase, fold)) != NOT_FOUND; at += m) ++count;
  }
  FUZZ_CHECK(CountOccurrences(text.data(), n, pattern.data(), m, matchCase, fold) == count);

  // Find in the view: from pos (beyond the text counts as its end), once more from the start.
  const FindOutcome outcome = FindWithWrap(text.data(), n, from, pattern.data(), m, matchCase, fold);
  if (m == 0) {
    FUZZ_CHECK(outcome.result == -1);
  } else {
    const size_t pos = from < n ? from : n;
    size_t hit = Expected(text, pos, pattern, matchCase, fold);
    const bool wrapped = hit == NOT_FOUND && pos != 0;
    if (wrapped) hit = Expected(text, 0, pattern, matchCase, fold);
    FUZZ_CHECK(outcome.beep == wrapped);
    FUZZ_CHECK(outcome.result == (hit != NOT_FOUND ? 1 : 0));
    if (hit != NOT_FOUND) FUZZ_CHECK(outcome.start == hit && outcome.end == hit + m);
  }

  // Whole-text equality through the table.
  const std::string other = text.substr(0, m);
  bool equal = other.size() == m;
  for (size_t k = 0; equal && k < m; ++k) {
    equal = fold.lower[static_cast<unsigned char>(other[k])] == fold.lower[static_cast<unsigned char>(pattern[k])];
  }
  FUZZ_CHECK(EqualNoCase(other.c_str(), pattern.c_str(), fold) == equal);
  return 0;
}

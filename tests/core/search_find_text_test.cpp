/*
 * Checks the text searches against fixed cases and against plain reference scans. FindNoCase and
 * FindNoCaseIn search without case through a CaseFoldTable, and TextFinder holds a pattern and
 * searches from a start offset. FindMatchCaseIn searches with case, CountOccurrences counts, and
 * FindWithWrap adds the wrap rules. Pointer results of the zero-terminated searches go through
 * Offset, so both kinds of search meet one expected index. Random rounds compare with
 * ReferenceFindNoCase and std::strstr.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/search/find_text.h"
#include "tests/core/search_test_support.h"

namespace vorna {
namespace {

// A hit at text + 6 gives 6, and a null pointer gives NOT_FOUND, the value the length-based
// searches are expected to report for a miss.
size_t Offset(const char* text, const char* hit) {
  return hit ? static_cast<size_t>(hit - text) : NOT_FOUND;
}

struct FindCase {
  const char* text;
  const char* pattern;
  size_t expected;
};

TEST(FindNoCaseTest, WesternCases) {
  const CaseFoldTable western = WesternCaseFoldTable();
  const FindCase cases[] = {
      {"Hello world", "WORLD", 6},
      {"hello WORLD", "world", 6},
      {"caf\xE9 CAF\xC9", "CAF\xC9", 0},               // accented capital finds the small form
      {"\xC0 la carte", "\xE0 LA", 0},                   // and the other way round
      {"\x8A\x9A", "\x9A\x9A", 0},                      // S caron pair beyond Latin-1
      {"xyz", "xyzw", NOT_FOUND},                        // longer than the text
      {"abcabd", "ABD", 3},                              // a partial match first
      {"end of text", "TEXT", 7},                        // ends exactly at the end
      {"aaaab", "AAB", 2},
      {"\xD7\xF7", "\xF7", 1},                           // no case pairing for these two
      {"Stra\xDF" "e", "STRASSE", NOT_FOUND},            // no expansion of sharp s
      {"needle", "needle", 0},
      {"", "a", NOT_FOUND},
  };
  // Every row runs through the pointer search on the zero-terminated text and through the
  // length-based search with strlen lengths, so the two must agree row by row.
  for (const FindCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
    EXPECT_EQ(Offset(c.text, FindNoCase(c.text, c.pattern, western)), c.expected);
    EXPECT_EQ(FindNoCaseIn(c.text, std::strlen(c.text), c.pattern, std::strlen(c.pattern), western),
              c.expected);
  }
}

TEST(FindNoCaseTest, EmptyPatternIsFoundAtTheStart) {
  const CaseFoldTable western = WesternCaseFoldTable();
  const char* text = "abc";
  EXPECT_EQ(FindNoCase(text, "", western), text);
  // An empty pattern matches where the search starts: the finder started at 2 answers 2, the
  // pointer form answers the text itself, and the with-case search answers 0.
  EXPECT_EQ(TextFinder("", 0, false, western).Find(text, 3, 2), 2u);
  EXPECT_EQ(FindMatchCaseIn(text, 3, "", 0), 0u);
}

// Many random texts over small alphabets, long enough to go through the 16-byte blocks and the
// tail, against the plain scan and strstr, from every start offset.
TEST(FindNoCaseTest, AgreesWithThePlainScan) {
  struct Setup {
    const char* name;
    CaseFoldTable table;
    std::string alphabet;
  };
  const Setup setups[] = {
      {"western", WesternCaseFoldTable(), "aAbB \xE9\xC9"},
      {"wide class", WideClassTable(), "aAxbBc"},
      {"identity", IdentityCaseFoldTable(), "ab"},
  };
  std::mt19937 rng(20240611);
  for (const Setup& s : setups) {
    SCOPED_TRACE(s.name);
    for (int round = 0; round < 3000; ++round) {
      // Texts of 0 to 69 bytes and patterns of 1 to 4 bytes over a few letters make hits and near
      // misses common.
      std::string text = RandomText(rng, s.alphabet, rng() % 70);
      std::string pattern = RandomText(rng, s.alphabet, 1 + rng() % 4);
      size_t from = text.empty() ? 0 : rng() % (text.size() + 1);
      TextFinder noCase(pattern.data(), pattern.size(), false, s.table);
      TextFinder withCase(pattern.data(), pattern.size(), true, s.table);
      size_t expectedNoCase =
          Offset(text.c_str() + from, ReferenceFindNoCase(text.c_str() + from, pattern.c_str(), s.table));
      size_t expectedCase = Offset(text.c_str() + from, std::strstr(text.c_str() + from, pattern.c_str()));
      // The references scan only the suffix at from, so their hits are shifted back by from: from
      // 3 with a hit 2 bytes into the suffix gives 5.
      if (expectedNoCase != NOT_FOUND) expectedNoCase += from;
      if (expectedCase != NOT_FOUND) expectedCase += from;
      ASSERT_EQ(noCase.Find(text.data(), text.size(), from), expectedNoCase)
          << "text \"" << text << "\" pattern \"" << pattern << "\" from " << from;
      ASSERT_EQ(withCase.Find(text.data(), text.size(), from), expectedCase)
          << "text \"" << text << "\" pattern \"" << pattern << "\" from " << from;
    }
  }
}

// A long text with the pattern planted near the end: the block loop must not skip it, nor an
// earlier near miss, nor read beyond the text (the sanitizer watches the exact-size copy).
TEST(FindNoCaseTest, LongTextPlantedOccurrence) {
  const CaseFoldTable western = WesternCaseFoldTable();
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    size_t length = 100 + rng() % 3000;
    std::string text = RandomText(rng, "the quick brown fox\r\n", length);
    // 'z' is not in the alphabet, so in both patterns a z can only come from the planted copy.
    std::string pattern = round % 2 ? "Zebra Qu\xC9ST" : "qz";
    // at never exceeds the length minus the pattern size, so the plant fits, possibly flush with
    // the end of the text.
    size_t at = rng() % (length - pattern.size() + 1);
    std::string planted = pattern;
    // The plant is the folded form, so the no-case search must match the mixed-case pattern
    // against it, while the with-case search looks for the plant itself.
    for (char& c : planted) c = static_cast<char>(western.lower[static_cast<unsigned char>(c)]);
    text.replace(at, planted.size(), planted);
    std::vector<char> exact(text.begin(), text.end());  // no terminator behind the text
    size_t expected = Offset(text.c_str(), ReferenceFindNoCase(text.c_str(), pattern.c_str(), western));
    ASSERT_LE(expected, at);
    EXPECT_EQ(FindNoCaseIn(exact.data(), exact.size(), pattern.data(), pattern.size(), western),
              expected);
    EXPECT_EQ(FindMatchCaseIn(exact.data(), exact.size(), planted.data(), planted.size()),
              Offset(text.c_str(), std::strstr(text.c_str(), planted.c_str())));
  }
}

TEST(CountOccurrencesTest, NonOverlappingFromTheStart) {
  const CaseFoldTable western = WesternCaseFoldTable();
  struct CountCase {
    const char* text;
    const char* pattern;
    bool matchCase;
    size_t expected;
  };
  // Counting is non-overlapping: in 'aaaaa' the pattern 'aa' counts at 0 and 2, leaving one 'a',
  // so the count is 2. An empty pattern counts 0.
  const CountCase cases[] = {
      {"aaaa", "aa", true, 2},       {"aaaaa", "aa", true, 2}, {"aAaA", "aa", false, 2},
      {"aAaA", "aa", true, 0},       {"abcabc", "bc", true, 2}, {"", "a", false, 0},
      {"abc", "", false, 0},         {"\xC9t\xE9", "\xE9", false, 2},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
    EXPECT_EQ(CountOccurrences(c.text, std::strlen(c.text), c.pattern, std::strlen(c.pattern),
                               c.matchCase, western),
              c.expected);
  }
}

TEST(FindWithWrapTest, WrapRules) {
  const CaseFoldTable western = WesternCaseFoldTable();
  struct WrapCase {
    const char* name;
    const char* text;
    size_t pos;
    const char* pattern;
    int result;
    size_t start;
    bool beep;
  };
  // result is 1 for a hit, 0 for none and -1 for an empty pattern. beep marks a wrap or a miss
  // from a nonzero pos. For example, from 9 in 'one two one' nothing follows, so the search
  // restarts at 0, beeps and hits at 0.
  const WrapCase cases[] = {
      {"found after pos", "one two one", 1, "ONE", 1, 8, false},
      {"after the last: wraps to the first", "one two one", 9, "one", 1, 0, true},
      {"nothing from 0: no beep", "one two", 0, "six", 0, 0, false},
      {"nothing from elsewhere: beep", "one two", 3, "six", 0, 0, true},
      {"occurrence ending at the end", "one two", 2, "two", 1, 4, false},
      {"from the very end wraps", "one two", 7, "two", 1, 4, true},
      {"pos beyond the text counts as the end", "one two", 99, "one", 1, 0, true},
      {"empty pattern cannot run", "one", 0, "", -1, 0, false},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    FindOutcome o = FindWithWrap(c.text, std::strlen(c.text), c.pos, c.pattern,
                                 std::strlen(c.pattern), false, western);
    EXPECT_EQ(o.result, c.result);
    EXPECT_EQ(o.beep, c.beep);
    if (c.result == 1) {
      EXPECT_EQ(o.start, c.start);
      EXPECT_EQ(o.end, c.start + std::strlen(c.pattern));
    }
  }
  // With case: capitals are no match.
  EXPECT_EQ(FindWithWrap("One one", 7, 0, "One", 3, true, western).start, 0u);
  // From pos 1 with case, only the capital 'One' at 4 matches, and it lies ahead, so no wrap is
  // needed.
  EXPECT_EQ(FindWithWrap("one One", 7, 1, "One", 3, true, western).start, 4u);
  EXPECT_EQ(FindWithWrap("one", 3, 0, "ONE", 3, true, western).result, 0);
}

}  // namespace
}  // namespace vorna

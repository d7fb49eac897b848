/*
 * Checks ReplaceAll and ReplaceAllPassByPass, two ways of replacing every occurrence from a start
 * position. They are tested against fixed cases and against LiteralReplace, which replays the
 * Replace command one ReplaceNext at a time. Every case is fed to both functions with the same
 * arguments, and each must report the expected count, beeps, resulting text and caret. The random
 * rounds include replacements that contain the pattern, where the occurrence count taken before
 * the first replacement is what ends the loop.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "core/common/case_fold.h"
#include "core/search/replace_all.h"
#include "tests/core/search_test_support.h"

namespace vorna {
namespace {

// caret is the position just after the last replacement. beeps counts restarts of the search from
// the text start.
struct ReplaceCase {
  const char* name;
  const char* text;
  size_t pos;
  const char* pattern;
  const char* replacement;
  bool matchCase;
  const char* expectedText;  // the text after the command
  size_t count;
  size_t caret;
  int beeps;
};

TEST(ReplaceAllTest, Cases) {
  const CaseFoldTable western = WesternCaseFoldTable();
  // In the first row, from 2 the 'a' at 4 becomes 'aa'. Nothing follows, so the search wraps to 0
  // with a beep, and that 'a' becomes 'aa', leaving the caret at 2. The two occurrences counted up
  // front then end the command, though the text now holds more.
  const ReplaceCase cases[] = {
      {"second occurrence after the wrap", "a b a", 2, "a", "aa", true, "aa b aa", 2, 2, 1},
      {"from the start: no wrap", "a b a", 0, "a", "aa", true, "aa b aa", 2, 7, 0},
      {"empty replacement deletes all", "one two one two", 5, "two", "", true, "one  one ", 2, 4, 1},
      {"no occurrence from the middle beeps", "abc", 1, "x", "y", true, "abc", 0, 0, 1},
      {"no occurrence from 0 is silent", "abc", 0, "x", "y", true, "abc", 0, 0, 0},
      {"without case, accented capitals", "\xC9t\xE9 \xE9T\xC9", 0, "\xE9t\xE9", "x", false,
       "x x", 2, 3, 0},
      {"with case, capitals stay", "Aa aA", 0, "a", "b", true, "Ab bA", 2, 4, 0},
      {"count taken at the start bounds a growing text", "aaaa", 0, "aa", "aaa", true, "aaaaaa",
       2, 6, 0},
      {"start right before the only occurrence", "xa", 1, "a", "ab", true,
       "xab", 1, 3, 0},
      {"a replacement spoils a counted occurrence: fewer replacements, caret kept", "bAaAAbbb",
       2, "Aa", "x", false, "bAxAbbb", 1, 3, 1},
      {"two wraps, the second finding nothing", "bbbbbb ab", 3, "bb", "a", true, "abab ab", 2, 1,
       2},
      {"empty pattern does nothing", "abc", 1, "", "y", true, "abc", 0, 0, 0},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both functions take the same arguments, so one loop runs each row through both.
    for (auto replaceAll : {ReplaceAll, ReplaceAllPassByPass}) {
      ReplaceAllResult r = replaceAll(c.text, std::strlen(c.text), c.pos, c.pattern,
                                      std::strlen(c.pattern), c.replacement,
                                      std::strlen(c.replacement), c.matchCase, western);
      EXPECT_EQ(r.count, c.count);
      EXPECT_EQ(r.beeps, c.beeps);
      // The returned text is compared only when something was replaced. With a count of 0, the
      // expected text must equal the input.
      EXPECT_EQ(r.count > 0 ? r.text : std::string(c.text), c.expectedText);
      if (c.count > 0) {
        EXPECT_EQ(r.caret, c.caret);
      }
    }
  }
}

// Both ways of building the result against the step-by-step loop on many small random cases: case-sensitive and
// not, replacements holding the pattern, empty replacements, every kind of start position.
TEST(ReplaceAllTest, AgreesWithTheStepByStepLoop) {
  const CaseFoldTable western = WesternCaseFoldTable();
  std::mt19937 rng(4242);
  for (int round = 0; round < 40000; ++round) {
    const bool matchCase = rng() % 2 == 0;
    // Without case, the alphabet mixes capitals and the accented pair so that folding matters.
    // With case, plain letters and a space are enough.
    const std::string alphabet = matchCase ? "ab " : "aAb\xE9\xC9";
    LiteralReplace literal;
    literal.view = RandomText(rng, alphabet, rng() % 13);
    literal.searchText = RandomText(rng, alphabet, 1 + rng() % 3);
    // Cases 2 and 3 put the pattern inside the replacement, so every replacement brings a fresh
    // copy of the pattern into the text.
    switch (rng() % 4) {
      case 0: literal.replaceText = ""; break;
      case 1: literal.replaceText = RandomText(rng, alphabet, 1 + rng() % 4); break;
      case 2: literal.replaceText = literal.searchText + RandomText(rng, alphabet, rng() % 2); break;
      default: literal.replaceText = RandomText(rng, alphabet, rng() % 2) + literal.searchText; break;
    }
    literal.matchCase = matchCase;
    literal.fold = &western;
    // Run rewrites view in place, so the input is kept for the calls below.
    const std::string original = literal.view;
    int32_t pos;
    // The start is 0, where no wrap is possible; or the very end, where the first hit needs a
    // wrap; or anywhere in between.
    switch (rng() % 3) {
      case 0: pos = 0; break;
      case 1: pos = static_cast<int32_t>(original.size()); break;
      default: pos = static_cast<int32_t>(rng() % (original.size() + 1)); break;
    }
    literal.Run(pos);

    const std::string trace = "text \"" + original + "\" pos " + std::to_string(pos) + " \"" +
                              literal.searchText + "\" -> \"" + literal.replaceText + "\"" +
                              (matchCase ? " with case" : " without case");
    for (auto replaceAll : {ReplaceAll, ReplaceAllPassByPass}) {
      ReplaceAllResult r = replaceAll(original.data(), original.size(), static_cast<size_t>(pos),
                                      literal.searchText.data(), literal.searchText.size(),
                                      literal.replaceText.data(), literal.replaceText.size(),
                                      matchCase, western);
      ASSERT_EQ(r.result, 0) << trace;
      ASSERT_EQ(r.count, static_cast<size_t>(literal.replaceCount)) << trace;
      ASSERT_EQ(r.beeps, literal.beeps) << trace;
      ASSERT_EQ(r.count > 0 ? r.text : original, literal.view) << trace;
      if (r.count > 0) {
        ASSERT_EQ(r.caret, static_cast<size_t>(literal.selEnd)) << trace;
      }
    }
  }
}

// Larger texts with many occurrences and a start in the middle, against the same loop.
TEST(ReplaceAllTest, AgreesOnLongerTexts) {
  const CaseFoldTable western = WesternCaseFoldTable();
  std::mt19937 rng(99);
  for (int round = 0; round < 30; ++round) {
    LiteralReplace literal;
    // About one word in five is 'Word', which the lower-case search text matches without case.
    for (int i = 0; i < 300; ++i) literal.view += (rng() % 5 == 0) ? "Word " : "other ";
    literal.searchText = "word";
    // The replacements either delete, contain the pattern twice in folded form, or shrink each
    // match to one byte.
    literal.replaceText = round % 3 == 0 ? "" : round % 3 == 1 ? "WORD word" : "w";
    literal.fold = &western;
    const std::string original = literal.view;
    int32_t pos = static_cast<int32_t>(rng() % original.size());
    literal.Run(pos);
    for (auto replaceAll : {ReplaceAll, ReplaceAllPassByPass}) {
      ReplaceAllResult r = replaceAll(original.data(), original.size(), static_cast<size_t>(pos),
                                      "word", 4, literal.replaceText.data(),
                                      literal.replaceText.size(), false, western);
      ASSERT_EQ(r.count, static_cast<size_t>(literal.replaceCount));
      ASSERT_EQ(r.beeps, literal.beeps);
      ASSERT_EQ(r.text, literal.view);
      ASSERT_EQ(r.caret, static_cast<size_t>(literal.selEnd));
    }
  }
}

}  // namespace
}  // namespace vorna

/*
 * Checks the two line-end conversions. ConvertToCrLf puts a CR before each lone LF, turns a NUL
 * into a blank in both result and source, drops the NUL of CR NUL LF from the result, and reports
 * Linux and NUL flags; ConvertToLf makes CR, CR LF, LF CR and CR CR LF each one LF. Fixed cases
 * pin the behaviour, and random texts compare both conversions with the byte-by-byte reference
 * functions of the support header.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "core/documents/line_endings.h"
#include "tests/core/line_endings_test_support.h"

namespace vorna {
namespace {

// linux and nul go in as the flags before the call and come out as the call leaves them.
struct CrLfResult {
  std::string text;    // converted text
  std::string source;  // the source after the call (NUL bytes become blanks)
  bool linux;
  bool nul;
};

// Runs ConvertToCrLf with heap blocks of exactly the documented sizes, so that the sanitizer
// reports any read past the source or write past bound + 1.
CrLfResult RunToCrLf(const std::string& input, bool linuxBefore = false, bool nulBefore = false) {
  const size_t n = input.size();
  // Exactly n bytes with no terminator: any read past the source shows up under the sanitizer.
  std::unique_ptr<char[]> source(new char[n]);
  std::memcpy(source.get(), input.data(), n);
  const size_t bound = CrLfConvertedBound(source.get(), n);
  std::unique_ptr<char[]> destination(new char[bound + 1]);
  CrLfResult r{{}, {}, linuxBefore, nulBefore};
  size_t got = ConvertToCrLf(destination.get(), source.get(), n, &r.linux, &r.nul);
  // The bound is only an upper limit; CR NUL LF, for one, gives less than it allows.
  EXPECT_LE(got, bound);
  EXPECT_EQ(destination[got], 0) << "missing terminator";
  r.text.assign(destination.get(), got);
  r.source.assign(source.get(), n);
  return r;
}

std::string RunToLf(const std::string& input) {
  const size_t n = input.size();
  // The source gets a terminator but the destination exactly n bytes, since the LF result must fit
  // in the input's length.
  std::unique_ptr<char[]> source(new char[n + 1]);
  std::memcpy(source.get(), input.data(), n);
  source[n] = 0;
  std::unique_ptr<char[]> destination(new char[n]);
  size_t got = ConvertToLf(destination.get(), source.get(), n);
  EXPECT_LE(got, n);
  std::string result(destination.get(), got);
  // The save converts where the text stands: the same result.
  size_t inPlace = ConvertToLf(source.get(), source.get(), n);
  EXPECT_EQ(std::string(source.get(), inPlace), result);
  return result;
}

struct CrLfCase {
  const char* name;
  std::string input;
  std::string expected;
  std::string sourceAfter;
  bool linux;
  bool nul;
};

TEST(ConvertToCrLf, SpecifiedCases) {
  using namespace std::string_literals;
  const CrLfCase cases[] = {
      {"empty", "", "", "", false, false},
      {"pc text", "ab\r\ncd\r\n", "ab\r\ncd\r\n", "ab\r\ncd\r\n", false, false},
      {"linux text", "ab\ncd\n", "ab\r\ncd\r\n", "ab\ncd\n", true, false},
      {"one lone lf among crlf", "a\r\nb\nc\r\n", "a\r\nb\r\nc\r\n", "a\r\nb\nc\r\n", true, false},
      {"starts with lf", "\nabc", "\r\nabc", "\nabc", true, false},
      {"only lf", "\n", "\r\n", "\n", true, false},
      {"cr nul lf", "a\r\0\nb"s, "a\r\nb", "a\r\r\nb", false, false},
      {"cr nul lf is whole text", "\r\0\n"s, "\r\n", "\r\r\n", false, false},
      {"nul in text", "a\0b"s, "a b", "a b", false, true},
      {"nul first and last", "\0x\0"s, " x ", " x ", false, true},
      {"cr nul at end", "a\r\0"s, "a\r ", "a\r ", false, true},
      {"cr nul nul lf", "\r\0\0\n"s, "\r  \r\n", "\r  \n", true, true},
      {"nul lf", "\0\n"s, " \r\n", " \n", true, true},
      {"lone cr", "a\rb", "a\rb", "a\rb", false, false},
      {"final cr", "ab\r", "ab\r", "ab\r", false, false},
      {"lf cr", "a\n\rb", "a\r\n\rb", "a\n\rb", true, false},
      {"cr cr lf", "a\r\r\nb", "a\r\r\nb", "a\r\r\nb", false, false},
      {"high bytes copied", "\xff\x80\x7f", "\xff\x80\x7f", "\xff\x80\x7f", false, false},
  };
  for (const CrLfCase& c : cases) {
    SCOPED_TRACE(c.name);
    CrLfResult r = RunToCrLf(c.input);
    EXPECT_EQ(r.text, c.expected);
    EXPECT_EQ(r.source, c.sourceAfter);
    EXPECT_EQ(r.linux, c.linux);
    EXPECT_EQ(r.nul, c.nul);
  }
}

TEST(ConvertToCrLf, LinuxFlagIsNeverClearedAndNulFlagAlwaysReset) {
  CrLfResult r = RunToCrLf("pc\r\ntext\r\n", /*linuxBefore=*/true, /*nulBefore=*/true);
  EXPECT_TRUE(r.linux);
  EXPECT_FALSE(r.nul);
}

TEST(ConvertToCrLf, OnlyLineFeedsDoubleAndFitTheBound) {
  // Each LF becomes two bytes, so an all-LF text reaches the bound 2n exactly; 15, 16 and 17
  // straddle one 16-byte block, and 100003 is a multiple of neither 16 nor 32.
  for (size_t n : {size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{4096}, size_t{100003}}) {
    std::string input(n, '\n');
    EXPECT_EQ(CrLfConvertedBound(input.data(), n), 2 * n);
    CrLfResult r = RunToCrLf(input);
    ASSERT_EQ(r.text.size(), 2 * n);
    std::string expected;
    for (size_t i = 0; i < n; ++i) expected += "\r\n";
    EXPECT_EQ(r.text, expected);
  }
}

struct LfCase {
  const char* name;
  std::string input;
  std::string expected;
};

TEST(ConvertToLf, SpecifiedCases) {
  using namespace std::string_literals;
  // A CR CR without LF gives one LF, while CR LF CR LF keeps two, so an empty line survives; a NUL
  // passes through.
  const LfCase cases[] = {
      {"empty", "", ""},
      {"no cr", "ab\ncd", "ab\ncd"},
      {"cr lf", "a\r\nb\r\n", "a\nb\n"},
      {"cr cr lf", "a\r\r\nb", "a\nb"},
      {"lone cr", "a\rb", "a\nb"},
      {"lf cr", "a\n\rb", "a\nb"},
      {"final lone cr", "ab\r", "ab\n"},
      {"only cr", "\r", "\n"},
      {"cr cr", "\r\r", "\n"},
      {"cr cr b", "a\r\rb", "a\nb"},
      {"lf cr cr lf", "\n\r\r\n", "\n\n"},
      {"crlf crlf keeps empty line", "a\r\n\r\nb", "a\n\nb"},
      {"nul kept", "a\0\rb"s, "a\0\nb"s},
  };
  for (const LfCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunToLf(c.input), c.expected);
  }
}

// Random texts over {a, CR, LF, NUL}: some dense in line-end bytes, some with long plain runs, so
// that the block scans meet hits at every position of a 16- and 32-byte block and at the end.
std::string RandomText(std::mt19937& rng) {
  static const char alphabet[] = {'a', '\r', '\n', '\0'};
  // One of four length ranges is chosen with equal chance, so very short texts and texts crossing
  // a 16- or 32-byte block both occur.
  size_t length;
  switch (rng() % 4) {
    case 0: length = rng() % 8; break;
    case 1: length = rng() % 70; break;
    case 2: length = 14 + rng() % 38; break;  // around 16 and 32
    default: length = rng() % 600; break;
  }
  unsigned plainWeight = 1 + rng() % 64;  // the chance of 'a' is plainWeight / (plainWeight + 3)
  std::string text(length, 'a');
  for (char& c : text) {
    unsigned pick = static_cast<unsigned>(rng() % (plainWeight + 3));
    // pick below plainWeight gives 'a'; the 0 to 2 above it picks CR, LF or NUL. With plainWeight
    // 1, pick runs 0 to 3 and each of the four bytes has a quarter.
    c = pick < plainWeight ? 'a' : alphabet[1 + (pick - plainWeight)];
  }
  return text;
}

std::string Printable(const std::string& s) {
  std::string out;
  // Makes CR, LF and NUL visible in the failure trace.
  for (char c : s) out += c == '\r' ? "<CR>" : c == '\n' ? "<LF>" : c == 0 ? "<NUL>" : std::string(1, c);
  return out;
}

TEST(LineEndings, FastConversionsMatchByteByByteReference) {
  for (uint32_t seed : {1u, 2u, 20240607u}) {
    std::mt19937 rng(seed);
    for (int round = 0; round < 4000; ++round) {
      std::string input = RandomText(rng);
      SCOPED_TRACE(Printable(input));

      std::string refSource = input, refText;
      // Both sides start with the NUL flag true, so a text without NUL checks that the flag is
      // cleared.
      bool refLinux = false, refNul = true;
      ReferenceToCrLf(refText, refSource, &refLinux, &refNul);
      CrLfResult r = RunToCrLf(input, false, true);
      ASSERT_EQ(r.text, refText);
      ASSERT_EQ(r.source, refSource);
      ASSERT_EQ(r.linux, refLinux);
      ASSERT_EQ(r.nul, refNul);

      // The LF conversion has no flags; only its text is compared.
      ASSERT_EQ(RunToLf(input), ReferenceToLf(input));
    }
  }
}

}  // namespace
}  // namespace vorna

#include "core/tools/hex_decode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/core/hex_decode_test_support.h"

namespace vorna {
namespace {

// Runs an in-place decoder on a copy of `input` in a buffer of exactly length + 1 bytes.
template <typename Decoder>
std::string RunInPlace(Decoder decoder, const std::string& input) {
  std::vector<char> buffer(input.begin(), input.end());
  buffer.push_back('#');  // must become the terminator
  size_t length = decoder(buffer.data(), input.size());
  EXPECT_LE(length, input.size());
  EXPECT_EQ(buffer[length], 0);
  return std::string(buffer.data(), length);
}

std::string Percent(const std::string& input) { return RunInPlace(PercentDecode, input); }
std::string ScriptHex(const std::string& input) { return RunInPlace(ScriptHexDecode, input); }

std::string RandomText(std::mt19937& random, const std::string& alphabet, size_t maxLength) {
  std::string text(random() % (maxLength + 1), ' ');
  for (char& c : text) c = alphabet[random() % alphabet.size()];
  return text;
}

TEST(HexPairValueTest, DigitsAndLetters) {
  EXPECT_EQ(HexPairValue('0', '0'), 0);
  EXPECT_EQ(HexPairValue('4', '1'), 0x41);
  EXPECT_EQ(HexPairValue('f', 'F'), 0xFF);
  EXPECT_EQ(HexPairValue('A', 'a'), 0xAA);
  EXPECT_TRUE(IsHexDigit('9'));
  EXPECT_TRUE(IsHexDigit('f'));
  EXPECT_FALSE(IsHexDigit('g'));
  EXPECT_FALSE(IsHexDigit('%'));
}

TEST(PercentDecodeTest, Cases) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"a%2525b", "a%b"},
      {"%41%4a", "AJ"},
      {"%4", "%4"},
      {"x%4", "x%4"},
      {"%zz", "%zz"},
      {"%", "%"},
      {"100% sure", "100% sure"},
      {"%2%35", "%25"},  // the decoded "5" is not decoded again
      {"x%20y", "x y"},
      {"%%41", "%A"},
      {"%252541", "A"},
      {"%2525%2541", "%A"},
      {"%25%25", "%%"},
      {"%2", "%2"},
      {"%25", "%"},
      {"%e9t%E9", "\xE9t\xE9"},
      {"", ""},
  };
  // A decoded "%" is read again together with the characters after it, so "a%2525b" becomes
  // "a%25b" and then "a%b"; a decoded character never joins a "%" before it, so "%2%35" ends as
  // "%25".
  for (const auto& c : cases) EXPECT_EQ(Percent(c.input), c.expected) << c.input;
}

TEST(PercentDecodeTest, DecodedZeroByteBecomesBlankAndKeepsTheRest) {
  // The zero byte turns into a blank, and the characters after it are kept.
  EXPECT_EQ(Percent("x%00y"), "x y");
  EXPECT_EQ(Percent("%00%00end"), "  end");
}

TEST(PercentDecodeTest, MatchesRepeatedCollapseOnRandomTexts) {
  std::mt19937 random(2024);
  // The alphabet repeats "%", "2" and "5", so chains such as "%2525" come up often.
  const std::string alphabet = "%%%2255A4f0zx";
  for (int round = 0; round < 20000; ++round) {
    std::string text = RandomText(random, alphabet, 24);
    ASSERT_EQ(Percent(text), LiteralPercentDecode(text)) << text;
  }
}

// Longer texts, where the text has shrunk by 16 bytes or more before plain runs are moved.
TEST(PercentDecodeTest, MatchesRepeatedCollapseOnLongTexts) {
  std::mt19937 random(99);
  // Pieces such as "%2525" shrink by several bytes each, so long texts move plain runs over
  // growing gaps.
  const std::string pieces[] = {"%41", "%2525", "%2", "%", "%00", "plain words ", "a",
                                "0123456789abcdefghij", "%4a%4A"};
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    size_t count = random() % 40;
    for (size_t k = 0; k < count; ++k) text += pieces[random() % 9];
    ASSERT_EQ(Percent(text), LiteralPercentDecode(text)) << text;
  }
}

TEST(ScriptHexDecodeTest, Cases) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"\\u0041\\U0042", "AB"},
      {"\\u00zz", "\\u00zz"},
      {"end \\u004", "end \\u004"},
      {"end \\u00", "end \\u00"},
      {"\\u00412", "A2"},
      {"\\\\u0041", "\\A"},
      {"\\u0141", "\\u0141"},
      {"\\x0041", "\\x0041"},
      {"\\u00e9", "\xE9"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ScriptHex(c.input), c.expected) << c.input;
}

TEST(ScriptHexDecodeTest, DecodedZeroByteBecomesBlank) {
  EXPECT_EQ(ScriptHex("a\\u0000b"), "a b");
}

TEST(ScriptHexDecodeTest, MatchesDirectScanOnRandomTexts) {
  std::mt19937 random(77);
  // Doubled backslashes and zeros make both complete escapes and near misses common.
  const std::string alphabet = "\\\\uU00004aZ";
  for (int round = 0; round < 20000; ++round) {
    std::string text = RandomText(random, alphabet, 24);
    ASSERT_EQ(ScriptHex(text), LiteralScriptHexDecode(text)) << text;
  }
}

TEST(ScriptHexDecodeTest, MatchesDirectScanOnLongTexts) {
  std::mt19937 random(98);
  const std::string pieces[] = {"\\u0041", "\\U00e9", "\\u00", "\\", "\\u0000", "plain words ",
                                "0123456789abcdefghij"};
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    size_t count = random() % 40;
    for (size_t k = 0; k < count; ++k) text += pieces[random() % 7];
    ASSERT_EQ(ScriptHex(text), LiteralScriptHexDecode(text)) << text;
  }
}

TEST(Rot13TextTest, ChangesATextWithALetterOnly) {
  // Rot13Changes is true only when the given count covers a letter; with count 0 even "a" gives
  // false, and bytes above 127 are not letters.
  EXPECT_FALSE(Rot13Changes("", 0));
  EXPECT_FALSE(Rot13Changes("12 @[`{\xc4\xe4", 10));
  EXPECT_TRUE(Rot13Changes("123 ... z", 9));
  EXPECT_FALSE(Rot13Changes("a", 0));
}

TEST(Rot13TextTest, RotatesLettersOnlyAndIsItsOwnInverse) {
  std::string text = "Hello, World!";
  Rot13Text(&text[0], text.size());
  EXPECT_EQ(text, "Uryyb, Jbeyq!");
  Rot13Text(&text[0], text.size());
  EXPECT_EQ(text, "Hello, World!");

  // Every byte value, at every offset of the wide and the byte-wise loop.
  for (size_t offset = 0; offset < 17; ++offset) {
    // Up to 16 leading 'q' bytes move the 256 values across different starting offsets.
    std::string all(offset, 'q');
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string rotated = all;
    Rot13Text(&rotated[0], rotated.size());
    for (size_t i = 0; i < all.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(all[i]);
      unsigned char expected = c;
      if (c >= 'A' && c <= 'Z') expected = static_cast<unsigned char>('A' + (c - 'A' + 13) % 26);
      if (c >= 'a' && c <= 'z') expected = static_cast<unsigned char>('a' + (c - 'a' + 13) % 26);
      ASSERT_EQ(static_cast<unsigned char>(rotated[i]), expected) << "byte " << int(c);
      // For a single byte, the change test must agree with whether rotating altered that byte.
      ASSERT_EQ(Rot13Changes(&all[i], 1), expected != c) << "byte " << int(c);
    }
  }
}

TEST(FindHttpLinkTest, SearchFromTheFourthCharacter) {
  const struct {
    const char* line;
    int32_t expected;
  } cases[] = {
      {"see http:x", 4},
      {"http:a", -1},
      {"http:a http:b", 7},
      {"abchttp", 3},
      {"abHTTP", -1},
      {"htt", -1},
      {"", -1},
  };
  // The search starts at index 3 and finds only lowercase "http", colon or not: "http:a" at 0
  // gives -1, "abchttp" gives 3 and "abHTTP" gives -1.
  for (const auto& c : cases) EXPECT_EQ(FindHttpLink(c.line, std::strlen(c.line)), c.expected) << c.line;
}

TEST(FindHttpLinkTest, LooksAtTheFirst511CharactersOnly) {
  std::string line(507, 'x');
  // With 507 leading x's, "http" ends at index 510, the 511th character, and is found; one more x
  // pushes its last letter to index 511 and it is not found.
  EXPECT_EQ(FindHttpLink((line + "http").c_str(), line.size() + 4), 507);
  line += 'x';
  EXPECT_EQ(FindHttpLink((line + "http").c_str(), line.size() + 4), -1);
}

}  // namespace
}  // namespace vorna

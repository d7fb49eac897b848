#include "core/tools/base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/search/find_text.h"
#include "tests/core/base64_test_support.h"

namespace vorna {
namespace {

const CaseFoldTable& Fold() {
  static const CaseFoldTable table = WesternCaseFoldTable();
  return table;
}

// ---- Helpers around the routines under test ----

std::string DecodeText(const std::string& source) {
  std::vector<char> output(source.size() + 1, '#');
  size_t length = DecodeBase64Text(source.data(), source.size(), output.data(), Fold());
  EXPECT_LE(length, source.size());
  EXPECT_EQ(output[length], 0);
  return std::string(output.data(), length);
}

struct Block {
  std::string bytes;
  size_t consumed = 0;
  bool discard = false;
};

Block DecodeBlock(const std::string& text) {
  std::vector<char> output(Base64BlockCapacity(text.size()), '#');
  Block block;
  size_t produced = 0;
  EXPECT_EQ(DecodeBase64Block(text.data(), text.size(), output.data(), &block.consumed, &produced,
                              &block.discard),
            1);
  EXPECT_EQ(output[produced], 0);
  block.bytes.assign(output.data(), produced);
  return block;
}

TEST(Base64ValueTest, TableAndCharacterTest) {
  for (int b = 0; b < 256; ++b) {
    unsigned char c = static_cast<unsigned char>(b);
    EXPECT_EQ(Base64Value(c), LiteralValue(c)) << b;
    EXPECT_EQ(IsBase64Char(static_cast<char>(c)), LiteralIsBase64Char(static_cast<char>(c))) << b;
  }
}

TEST(DecodeBase64BlockTest, StopsAndCounts) {
  const struct {
    const char* text;
    const char* bytes;
    size_t consumed;
  } cases[] = {
      {"SGk=", "Hi", 4},                // stops on "="
      {"QQ==\r\n", "A", 3},
      {"SGVs\r\nbG8=", "Hello", 10},    // runs on across a line break
      {"QUJD\r\n\r\nREVG", "ABC", 6},   // a blank line ends the block at its LF
      {"QUJD\n\nREVG", "ABC", 5},
      {"QUJD", "ABC", 5},               // the end counts as one character
      {"Q U\tJ D!", "ABC", 8},
      {"Content-Type:", "\x0a\x89\xed\x7a\x7b", 8},
      {"", "", 1},
  };
  for (const auto& c : cases) {
    Block block = DecodeBlock(c.text);
    EXPECT_EQ(block.bytes, c.bytes) << c.text;
    EXPECT_EQ(block.consumed, c.consumed) << c.text;
    EXPECT_FALSE(block.discard) << c.text;
  }
}

TEST(DecodeBase64BlockTest, ZeroBytesAndTheDiscardFlag) {
  Block leading = DecodeBlock("AAAAQUJD");
  EXPECT_EQ(leading.bytes, std::string("\0\0\0ABC", 6));
  EXPECT_TRUE(leading.discard);
  Block inner = DecodeBlock("QQBC");  // "A", 0, "B": a zero after data does not discard
  EXPECT_EQ(inner.bytes, std::string("A\0B", 3));
  EXPECT_FALSE(inner.discard);
  EXPECT_TRUE(DecodeBlock("QQAAAAAA").discard);  // a zero byte after three zero bytes
}

TEST(DecodeBase64BlockTest, AddsToTheCounters) {
  const std::string text = "SGk=";
  std::vector<char> output(Base64BlockCapacity(text.size()));
  size_t consumed = 10, produced = 20;
  bool discard = false;
  DecodeBase64Block(text.data(), text.size(), output.data(), &consumed, &produced, &discard);
  EXPECT_EQ(consumed, 14u);
  EXPECT_EQ(produced, 22u);
}

TEST(DecodeBase64BlockTest, MatchesCharacterByCharacterDecoding) {
  std::mt19937 random(4242);
  const std::string alphabet = "AAAAAAAAAQgw/+9zB= \t\r\n\n!";
  for (int round = 0; round < 30000; ++round) {
    std::string text(random() % 40, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    LiteralBlock expected = LiteralDecodeBlock(text.c_str());
    Block block = DecodeBlock(text);
    ASSERT_EQ(block.bytes, expected.bytes) << text;
    ASSERT_EQ(block.consumed, expected.consumed) << text;
    ASSERT_EQ(block.discard, expected.discard) << text;
  }
}

TEST(DecodeBase64BlockTest, MatchesCharacterByCharacterDecodingOnLongBodies) {
  std::mt19937 random(4343);
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int round = 0; round < 2000; ++round) {
    // Lines of 76 characters, with "A" (zero bits) often enough to make zero bytes.
    std::string text;
    size_t lines = 1 + random() % 5;
    for (size_t k = 0; k < lines; ++k) {
      size_t n = 1 + random() % 80;
      for (size_t i = 0; i < n; ++i) text += random() % 6 ? alphabet[random() % 64] : 'A';
      text += random() % 10 ? "\r\n" : "\r\n\r\n";
    }
    if (random() % 2) text += "==";
    LiteralBlock expected = LiteralDecodeBlock(text.c_str());
    Block block = DecodeBlock(text);
    ASSERT_EQ(block.bytes, expected.bytes) << text;
    ASSERT_EQ(block.consumed, expected.consumed) << text;
    ASSERT_EQ(block.discard, expected.discard) << text;
    ASSERT_EQ(DecodeText(text), LiteralDecodeText(text, Fold())) << text;
  }
}

TEST(DecodeBase64FileBytesTest, WritesAllBytesOfTheFirstBlock) {
  const std::string body = "AAEC\r\nAwAA\r\nBQ==\r\n";
  std::vector<char> output(body.size() + 1);
  size_t produced = DecodeBase64FileBytes(body.data(), body.size(), output.data());
  EXPECT_EQ(std::string(output.data(), produced), std::string("\0\1\2\3\0\0\5", 7));

  const std::string mail = "Content-Type: text/plain\r\n";
  produced = DecodeBase64FileBytes(mail.data(), mail.size(), output.data());
  EXPECT_EQ(produced, 5u);
}

TEST(DecodeBase64TextTest, MailCases) {
  const struct {
    const char* source;
    const char* expected;
  } cases[] = {
      // A text part: only the Base64 line changes.
      {"From: a\r\nSubject: b\r\n\r\nSGVsbG8=\r\n\r\n--b--\r\n",
       "From: a\r\nSubject: b\r\n\r\nHello\r\n\r\n--b--\r\n"},
      // The scan resumes on the first "=": the line "==" is too short for Base64.
      {"QQ==\r\n", "A==\r\n"},
      {"SGk=\r\n", "Hi\r\n"},
      // A body over several lines ended by an empty line is one block.
      {"SGVs\r\nbG8g\r\nd29y\r\nbGQ=\r\n\r\nend.\r\n", "Hello world\r\n\r\nend.\r\n"},
      // A short word is taken as Base64; blanks, colons and hyphens keep a line as it is.
      {"end\r\n\r\nx", "zw\n\r\nx"},
      {"a word\r\nkey: v\r\nup-to\r\n", "a word\r\nkey: v\r\nup-to\r\n"},
      // After an image marker the next body is left out, the lines around it stay;
      // a line with "next" lets the following bodies through again.
      {"Content-Type: image/gif\r\n\r\nR0lGODlh\r\n\r\n------=_NextPart_000\r\nSGk=\r\n",
       "Content-Type: image/gif\r\n\r\n\r\n------=_NextPart_000\r\nHi\r\n"},
      {"x-pkcs7 CRYPTO\r\n\r\nSGk=\r\n", "x-pkcs7 CRYPTO\r\n\r\n\r\n"},
      // A block starting with a zero byte is dropped, and so are later ones until "next".
      {"AAAA\r\n\r\nSGk=\r\n\r\n-- next --\r\n\r\nSGk=\r\n", "\r\n\r\n\r\n-- next --\r\n\r\nHi\r\n"},
      // The last line is tested whole.
      {"abc!", "abc!"},
      {"abcd\r", "abcd\r"},
      {"SGk=", "Hi"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeText(c.source), c.expected) << c.source;
}

TEST(DecodeBase64TextTest, DecodedZeroBytesBecomeBlanks) {
  // The block ends at the LF before the empty line, so its own line break goes with it.
  EXPECT_EQ(DecodeText("QQBC\r\n\r\nthe rest\r\n"), "A B\r\nthe rest\r\n");
}

TEST(DecodeBase64TextTest, LongLinesAreCopiedAndTheConversionGoesOn) {
  const std::string longWords(600, 'w');
  EXPECT_EQ(DecodeText(longWords + "\r\nSGk=\r\n"), longWords + "\r\nHi\r\n");
  const std::string longBase64(513, 'Q');
  EXPECT_EQ(DecodeText("SGk=\r\n" + longBase64 + "\r\nSGk="), "Hi\r\n" + longBase64 + "\r\nHi");
  const std::string limit(512, 'Q');  // 512 characters, CR counted: still decoded
  std::string decoded = DecodeText(limit.substr(0, 511) + "\r\n");
  EXPECT_EQ(decoded.size(), 511u * 6 / 8);
}

std::string RandomMail(std::mt19937& random) {
  static const char* const pool[] = {
      "SGVsbG8=", "QQ==", "SGk=", "AAAA", "AAAAQQ", "QUJDREVG", "end", "QQBC", "====", "A",
      "Content-Type: image/gif", "Content-Type: text/plain", "------=_NextPart_000", "nExT",
      "crypto", "x", "", "", "", "abc!", "ab\rcd", "a b", "\t", "QUJD\r",
  };
  const std::string alphabet = "AQgw+/=A= \tB";
  std::string text;
  size_t lines = random() % 12;
  for (size_t k = 0; k < lines; ++k) {
    unsigned pick = random() % 30;
    if (pick < 24) {
      text += pool[pick];
    } else if (pick < 29) {
      size_t n = random() % 20;
      for (size_t i = 0; i < n; ++i) text += alphabet[random() % alphabet.size()];
    } else {
      text += std::string(500 + random() % 30, (random() % 2) ? 'Q' : 'w');
    }
    if (k + 1 < lines || random() % 2) text += (random() % 4) ? "\r\n" : "\n";
  }
  return text;
}

TEST(DecodeBase64TextTest, MatchesStepByStepConversion) {
  std::mt19937 random(909);
  for (int round = 0; round < 20000; ++round) {
    std::string text = RandomMail(random);
    ASSERT_EQ(DecodeText(text), LiteralDecodeText(text, Fold())) << text;
  }
}

}  // namespace
}  // namespace vorna

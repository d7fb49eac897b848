/*
 * Tests for detecting a file's text encoding and converting it to and from a single-byte code
 * page, built here as code page 1252. For each sample file, DetectEncoding's verdict feeds
 * DecodeToCodePage. Text decoded without loss is then encoded back with EncodeFromCodePage into an
 * EncodedBound-sized buffer and must match the file byte for byte. Further tests cover the
 * UTF-8/UTF-16 unit helpers, labels and signature lengths, and EndsInsideCharacter on the tail of
 * a file that may still be growing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/documents/code_page_text.h"
#include "core/documents/text_encoding.h"
#include "tests/core/code_page_1252.h"

namespace vorna {
namespace {

using E = TextEncoding;

// One sample file and what loading it must give. converted says whether the bytes became code-page
// text, faithful says whether nothing was replaced with '?', and text is compared only when
// converted.
struct LoadCase {
  const char* name;
  std::string file;
  E encoding;
  bool converted;
  bool faithful;
  std::string text;  // the code-page text when converted
};

// Builds a string of exactly n bytes, so samples can hold NUL bytes that a plain literal would end
// at.
std::string S(const char* bytes, size_t n) { return std::string(bytes, n); }

// Invalid or overlong UTF-8, encoded surrogates, cut sequences and pure ASCII are all detected as
// Ansi and left unconverted. Valid UTF-8 is converted only when every character exists in the code
// page. UTF-16 is recognised only by its signature and is always converted, with each character
// outside the page (including a surrogate pair, a lone surrogate or an odd trailing byte) becoming
// '?' and the result marked not faithful.
const std::vector<LoadCase>& LoadCases() {
  static const std::vector<LoadCase> cases = {
      {"empty file", "", E::Ansi, false, true, ""},
      {"ASCII only", "abc\r\n", E::Ansi, false, true, ""},
      {"code page 1252 bytes", "caf\xE9\r\n", E::Ansi, false, true, ""},
      {"UTF-8 inside 1252", "caf\xC3\xA9 \xE2\x82\xAC\n", E::Utf8, true, true, "caf\xE9 \x80\n"},
      {"UTF-8 outside 1252", "\xCE\xB1\xCE\xB2", E::Utf8, false, true, ""},
      {"UTF-8 four-byte character", "a\xF0\x9F\x98\x80", E::Utf8, false, true, ""},
      {"UTF-8 mixed line ends", "a\r\nb\nc\r\xC3\xA9", E::Utf8, true, true, "a\r\nb\nc\r\xE9"},
      {"UTF-8 with a NUL", S("\xC3\xA9\0x", 4), E::Utf8, true, true, S("\xE9\0x", 3)},
      {"overlong two bytes", "a\xC0\xAF", E::Ansi, false, true, ""},
      {"overlong three bytes", "\xC3\xA9\xE0\x80\xAF", E::Ansi, false, true, ""},
      {"overlong four bytes", "\xF0\x80\x80\xAF", E::Ansi, false, true, ""},
      {"encoded surrogate", "\xED\xA0\x80", E::Ansi, false, true, ""},
      {"above U+10FFFF", "\xF4\x90\x80\x80", E::Ansi, false, true, ""},
      {"sequence cut at the end", "\xC3\xA9 caf\xC3", E::Ansi, false, true, ""},
      {"stray continuation byte", "\x80\xC3\xA9", E::Ansi, false, true, ""},
      {"UTF-8 signature alone", "\xEF\xBB\xBF", E::Utf8Signature, true, true, ""},
      {"UTF-8 signature, ASCII text", "\xEF\xBB\xBF" "ab\n", E::Utf8Signature, true, true, "ab\n"},
      {"UTF-8 signature inside 1252", "\xEF\xBB\xBF" "caf\xC3\xA9", E::Utf8Signature, true, true, "caf\xE9"},
      {"UTF-8 signature outside 1252", "\xEF\xBB\xBF\xCE\xB1", E::Utf8Signature, false, true, ""},
      {"UTF-8 signature, invalid text", "\xEF\xBB\xBF\xE9", E::Utf8Signature, false, true, ""},
      {"UTF-16 LE signature alone", "\xFF\xFE", E::Utf16Le, true, true, ""},
      {"UTF-16 BE signature alone", "\xFE\xFF", E::Utf16Be, true, true, ""},
      {"UTF-16 LE inside 1252", S("\xFF\xFE" "c\0a\0\xE9\0\xAC\x20\r\0\n\0", 14), E::Utf16Le, true, true, "ca\xE9\x80\r\n"},
      {"UTF-16 BE inside 1252", S("\xFE\xFF\0c\0a\0\xE9\x20\xAC\0\n", 12), E::Utf16Be, true, true, "ca\xE9\x80\n"},
      {"UTF-16 LE with NUL", S("\xFF\xFE\0\0", 4), E::Utf16Le, true, true, S("\0", 1)},
      {"UTF-16 LE outside 1252", S("\xFF\xFE" "a\0\xB1\x03" "b\0", 8), E::Utf16Le, true, false, "a?b"},
      {"UTF-16 BE outside 1252", S("\xFE\xFF\x03\xB1\0a", 6), E::Utf16Be, true, false, "?a"},
      {"UTF-16 surrogate pair", S("\xFF\xFE\x3D\xD8\x00\xDE" "a\0", 8), E::Utf16Le, true, false, "?a"},
      {"UTF-16 unpaired high surrogate", S("\xFF\xFE\x3D\xD8" "a\0", 6), E::Utf16Le, true, false, "?a"},
      {"UTF-16 unpaired low surrogate", S("\xFF\xFE" "a\0\x00\xDE", 6), E::Utf16Le, true, false, "a?"},
      {"UTF-16 surrogate at the end", S("\xFE\xFF\0a\xD8\x3D", 6), E::Utf16Be, true, false, "a?"},
      {"UTF-16 odd length", S("\xFF\xFE" "a\0b", 5), E::Utf16Le, true, false, "a?"},
      {"UTF-16 signature and one byte", "\xFE\xFF" "a", E::Utf16Be, true, false, "?"},
      {"UTF-16 without signature", S("a\0b\0", 4), E::Ansi, false, true, ""},
  };
  return cases;
}

// Each case runs detection, then decoding with its expected encoding, then writing back when the
// decode was faithful.
TEST(TextEncoding, DetectsDecodesAndWritesBackEachForm) {
  const SingleByteCodePage page = CodePage1252();
  for (const LoadCase& c : LoadCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DetectEncoding(c.file.data(), c.file.size()), c.encoding);
    // Blocks of the documented sizes, so that the sanitizer sees any access past them.
    std::unique_ptr<char[]> file(new char[c.file.size()]);
    c.file.copy(file.get(), c.file.size());
    // The output block is one byte larger than the file, enough for the decoded text plus the
    // terminating NUL checked below.
    std::unique_ptr<char[]> out(new char[c.file.size() + 1]);
    DecodedText d = DecodeToCodePage(file.get(), c.file.size(), c.encoding, page, out.get());
    EXPECT_EQ(d.converted, c.converted);
    EXPECT_EQ(d.faithful, c.faithful);
    // Unconverted text is left as it was loaded, so the output holds nothing to compare.
    if (!d.converted) continue;
    EXPECT_EQ(std::string(out.get(), d.length), c.text);
    EXPECT_EQ(out[d.length], 0);
    // Text holding '?' replacements cannot reproduce the file, so only faithful decodes are
    // written back.
    if (!d.faithful) continue;
    std::unique_ptr<char[]> back(new char[EncodedBound(d.length, c.encoding)]);
    size_t n = EncodeFromCodePage(out.get(), d.length, c.encoding, page, back.get());
    EXPECT_EQ(std::string(back.get(), n), c.file) << "not written back unchanged";
  }
}

// The same code-page text written in each encoding. Byte 0x80 of code page 1252 is the euro sign,
// U+20AC, so it becomes E2 82 AC in UTF-8 and AC 20 or 20 AC in UTF-16. Detecting the written
// bytes gives the encoding back.
TEST(TextEncoding, WritesEveryFormFromTheCodePage) {
  const SingleByteCodePage page = CodePage1252();
  const std::string text = "a\xE9\x80\r\n";
  struct Case {
    E encoding;
    std::string bytes;
  } cases[] = {
      {E::Ansi, text},
      {E::Utf8, "a\xC3\xA9\xE2\x82\xAC\r\n"},
      {E::Utf8Signature, "\xEF\xBB\xBF" "a\xC3\xA9\xE2\x82\xAC\r\n"},
      {E::Utf16Le, S("\xFF\xFE" "a\0\xE9\0\xAC\x20\r\0\n\0", 12)},
      {E::Utf16Be, S("\xFE\xFF\0a\0\xE9\x20\xAC\0\r\0\n", 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EncodingLabel(c.encoding));
    std::unique_ptr<char[]> out(new char[EncodedBound(text.size(), c.encoding)]);
    size_t n = EncodeFromCodePage(text.data(), text.size(), c.encoding, page, out.get());
    EXPECT_EQ(std::string(out.get(), n), c.bytes);
    EXPECT_EQ(DetectEncoding(out.get(), n), c.encoding == E::Ansi ? E::Ansi : c.encoding);
  }
  // An empty text written with the UTF-8 signature still yields the three signature bytes, so
  // EncodedBound(0, ...) has room for them.
  std::unique_ptr<char[]> empty(new char[EncodedBound(0, E::Utf8Signature)]);
  EXPECT_EQ(std::string(empty.get(), EncodeFromCodePage("", 0, E::Utf8Signature, page, empty.get())), "\xEF\xBB\xBF");
}

TEST(TextEncoding, LongTextsKeepEveryCharacterAcrossTheAsciiRuns) {
  // Non-ASCII characters at every offset of the word-wide ASCII scan.
  const SingleByteCodePage page = CodePage1252();
  std::string text;
  // Each group of 0 to 10 'x' (i % 11) is followed by three non-ASCII bytes, so the non-ASCII
  // characters fall at every offset within a word.
  for (int i = 0; i < 300; ++i) text += std::string(static_cast<size_t>(i % 11), 'x') + "\xE9\x80\xFF";
  std::vector<char> utf8(EncodedBound(text.size(), E::Utf8));
  size_t n = EncodeFromCodePage(text.data(), text.size(), E::Utf8, page, utf8.data());
  ASSERT_EQ(DetectEncoding(utf8.data(), n), E::Utf8);
  std::vector<char> back(n + 1);
  DecodedText d = DecodeToCodePage(utf8.data(), n, E::Utf8, page, back.data());
  ASSERT_TRUE(d.converted);
  EXPECT_EQ(std::string(back.data(), d.length), text);
  // The last byte belongs to the two-byte UTF-8 form of 0xFF; replacing it with 'x' leaves a lead
  // byte without its continuation, so detection falls back to Ansi.
  utf8[n - 1] = 'x';  // the last character cut short
  EXPECT_EQ(DetectEncoding(utf8.data(), n), E::Ansi);
}

TEST(TextEncoding, Utf8AndUtf16UnitsConvertBothWays) {
  const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBF";
  const std::u16string units = u"a\u00E9\u20AC\U0001F600\uFFFF";
  // One UTF-16 unit per UTF-8 byte is always enough, since every character takes at least as many
  // bytes as units.
  std::vector<char16_t> got(utf8.size());
  size_t n = Utf8ToUtf16(utf8.data(), utf8.size(), got.data());
  EXPECT_EQ(std::u16string(got.data(), n), units);
  // Three bytes per unit covers the worst case. A surrogate pair is two units but only four bytes.
  std::vector<char> back(units.size() * 3);
  EXPECT_EQ(std::string(back.data(), Utf16ToUtf8(units.data(), units.size(), back.data())), utf8);
  // Invalid UTF-8 makes Utf8ToUtf16 return size_t(-1), whether an overlong form or an encoded low
  // surrogate.
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF", 2, got.data()), static_cast<size_t>(-1));
  EXPECT_EQ(Utf8ToUtf16("\xED\xB0\x80", 3, got.data()), static_cast<size_t>(-1));

  const std::u16string lone = u"a\xD800" u"b\xDC00";
  EXPECT_EQ(std::string(back.data(), Utf16ToUtf8(lone.data(), lone.size(), back.data())), "a?b?");
  struct {
    std::u16string units, replaced;
  } surrogates[] = {
      {lone, u"a?b?"}, {units, u"a\u00E9\u20AC?\uFFFF"}, {u"\xDBFF\xDFFF\xDC00\xD800", u"???"}, {u"ab", u"ab"}};
  for (auto& c : surrogates) {
    bool replaced = true;
    size_t n = ReplaceSurrogates(&c.units[0], c.units.size(), &replaced);
    EXPECT_EQ(c.units.substr(0, n), c.replaced);
    EXPECT_EQ(replaced, c.replaced != u"ab");
  }

  std::vector<char> bytes(units.size() * 2);
  std::vector<char16_t> again(units.size());
  for (bool big : {false, true}) {
    Utf16UnitsToBytes(units.data(), units.size(), big, bytes.data());
    // Byte 2 is the first byte of unit 1, U+00E9: 0xE9 when little-endian, 0 when big-endian.
    EXPECT_EQ(bytes[2], big ? 0 : '\xE9');
    Utf16BytesToUnits(bytes.data(), bytes.size(), big, again.data());
    EXPECT_EQ(std::u16string(again.data(), again.size()), units);
  }
}

TEST(TextEncoding, LabelsAndSignatures) {
  EXPECT_STREQ(EncodingLabel(E::Ansi), "ANSI");
  EXPECT_STREQ(EncodingLabel(E::Utf8), "UTF-8");
  EXPECT_STREQ(EncodingLabel(E::Utf8Signature), "UTF-8 Sig");
  EXPECT_STREQ(EncodingLabel(E::Utf16Le), "UTF-16 LE");
  EXPECT_STREQ(EncodingLabel(E::Utf16Be), "UTF-16 BE");
  // UTF-8 without a signature has none to skip, while UTF-16 BE has a two-byte one.
  EXPECT_EQ(SignatureLength(E::Utf8), 0u);
  EXPECT_EQ(SignatureLength(E::Utf16Be), 2u);
}

// Expects true only when the file ends partway through a character: a UTF-8 sequence short of its
// continuation bytes, an odd UTF-16 byte, or a high surrogate without its pair. Complete text, the
// signature alone, empty files and Ansi files give false.
TEST(TextEncoding, EndsInsideCharacterWhileAWriterIsHalfWay) {
  struct Case {
    E encoding;
    std::string file;
    bool inside;
  };
  const Case cases[] = {
      {E::Utf8, "caf\xC3\xA9", false},
      {E::Utf8, "caf\xC3", true},
      {E::Utf8, "\xE2\x82", true},           // two of three
      {E::Utf8, "a\xE2\x82\xAC", false},     // the euro sign whole
      {E::Utf8, "\xF0\x9F\x98", true},       // three of four
      {E::Utf8, "x\xF0\x9F\x98\x80", false},
      {E::Utf8, "line\r\n", false},
      {E::Utf8, "", false},
      {E::Utf8Signature, "\xEF\xBB\xBF", false},  // the signature alone
      {E::Utf8Signature, "\xEF\xBB\xBF\xC3", true},
      {E::Utf16Le, "\xFF\xFE", false},
      {E::Utf16Le, std::string("\xFF\xFE" "a\0b", 5), true},  // an odd byte
      {E::Utf16Le, std::string("\xFF\xFE" "a\0b\0", 6), false},
      {E::Utf16Le, "\xFF\xFE\x3D\xD8", true},  // a high surrogate waiting for its pair
      {E::Utf16Le, std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), false},
      {E::Utf16Be, "\xFE\xFF\xD8\x3D", true},
      {E::Utf16Be, std::string("\xFE\xFF\0a", 4), false},
      {E::Ansi, "caf\xC3", false},
  };
  for (const Case& c : cases) {
    // Only the last four bytes, or the whole file if shorter, are passed, together with the file's
    // full size.
    size_t count = c.file.size() < 4 ? c.file.size() : 4;
    EXPECT_EQ(EndsInsideCharacter(c.file.data() + c.file.size() - count, count, c.file.size(), c.encoding), c.inside)
        << EncodingLabel(c.encoding) << " " << c.file.size();
  }
}

}  // namespace
}  // namespace vorna

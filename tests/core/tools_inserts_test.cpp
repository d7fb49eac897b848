// The character table, the insert-string escape and the paste conversion.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/tools/char_table.h"
#include "core/tools/insert_text.h"
#include "core/tools/paste_text.h"

namespace vorna {
namespace {

TEST(CharTable, ThirtyTwoLinesOfEightNineCharacterEntriesInBothNumberings) {
  for (bool decimal : {true, false}) {
    SCOPED_TRACE(decimal ? "decimal" : "hexadecimal");
    // An empty face name gives no header line, which the exact size check below relies on.
    std::string table = BuildCharTableText("", decimal);
    // Split by the entry width, not by line ends: entry 13 holds a lone CR.
    ASSERT_EQ(table.size(), 32 * (8 * CHAR_TABLE_ENTRY_WIDTH + 2));
    for (int line = 0; line < 32; ++line) {
      size_t at = line * (8 * CHAR_TABLE_ENTRY_WIDTH + 2);
      for (int column = 0; column < 8; ++column) {
        int code = line * 8 + column;
        std::string entry = table.substr(at + column * CHAR_TABLE_ENTRY_WIDTH, CHAR_TABLE_ENTRY_WIDTH);
        char number[8];
        // " %03d: " and "0x%02X: " are both six characters, so the two numberings share the entry
        // width.
        std::snprintf(number, sizeof number, decimal ? " %03d: " : "0x%02X: ", code);
        // Codes 0, 9 and 10 show a blank in place of the character; every other code shows its own
        // byte.
        char shown = (code == 0 || code == 9 || code == 10) ? ' ' : static_cast<char>(code);
        EXPECT_EQ(entry, std::string(number) + shown + "  ") << code;
      }
      EXPECT_EQ(table.substr(at + 8 * CHAR_TABLE_ENTRY_WIDTH, 2), "\r\n") << line;
    }
  }
}

TEST(CharTable, FaceNameHeaderAndKnownEntries) {
  std::string decimal = BuildCharTableText("Fixedsys", true);
  ASSERT_EQ(decimal.rfind("FIXEDSYS:\r\n", 0), 0u);
  std::string body = decimal.substr(11);
  // A null face name gives the same body with no header.
  EXPECT_EQ(body, BuildCharTableText(nullptr, true));
  EXPECT_NE(body.find(" 065: A  "), std::string::npos);
  EXPECT_EQ(body.substr(0, 9), " 000:    ");
  // Codes 9 and 10 sit in the second line, at offset 74, in columns 1 and 2.
  EXPECT_EQ(body.substr(74 + 9, 9), " 009:    ");
  EXPECT_EQ(body.substr(74 + 18, 9), " 010:    ");
  std::string hex = BuildCharTableText("Lucida Console 9", false);
  EXPECT_EQ(hex.rfind("LUCIDA CONSOLE 9:\r\n", 0), 0u);
  EXPECT_NE(hex.find("0x41: A  "), std::string::npos);
  // 0xFF is the last column of the last line, so its entry is followed directly by CRLF.
  EXPECT_NE(hex.find("0xFF: \xFF  \r\n"), std::string::npos);
  EXPECT_EQ(hex.find(" 065:"), std::string::npos);
}

std::string Keys(const std::string& text) {
  std::vector<unsigned char> keys = InsertKeystrokes(text.c_str());
  return std::string(keys.begin(), keys.end());
}

TEST(InsertKeystrokes, LineBreakEscapeAndLoneBackslashes) {
  const struct {
    std::string input, typed;
  } cases[] = {
      {"Line\\r\\nBreak", "Line\rBreak"},
      {"\\r\\n\\r\\n", "\r\r"},
      {"a\\b", "a\\b"},
      {"\\", "\\"},
      {"end\\r\\", "end\\r\\"},
      {"\\r\\x", "\\r\\x"},
      {"\\n\\r", "\\n\\r"},
      {"", ""},
      {"\xE4\xF6", "\xE4\xF6"},
  };
  // Only the exact four characters backslash r backslash n turn into one CR, so two of them give
  // "\r\r"; a lone "\r", a lone backslash or the reversed "\n\r" stays as typed.
  for (const auto& c : cases) EXPECT_EQ(Keys(c.input), c.typed) << c.input;
  EXPECT_TRUE(InsertKeystrokes(nullptr).empty());
}

TEST(InsertKeystrokes, ReadsUpToTheTwoThousandthPosition) {
  // At most 2000 positions are read, so 2500 x's give 2000 keystrokes.
  EXPECT_EQ(Keys(std::string(2500, 'x')), std::string(2000, 'x'));
  // The y at index 1999 is kept and the z at 2000 is dropped.
  EXPECT_EQ(Keys(std::string(1999, 'x') + "yz"), std::string(1999, 'x') + "y");
  // An escape that starts at the last position still counts whole; one after it does not.
  EXPECT_EQ(Keys(std::string(1999, 'x') + "\\r\\n" + "z"), std::string(1999, 'x') + "\r");
  // The second escape starts at index 2000 and is dropped.
  EXPECT_EQ(Keys(std::string(1996, 'x') + "\\r\\n" + "\\r\\n"), std::string(1996, 'x') + "\r");
}

std::string Paste(const std::string& text) {
  std::vector<char> out(PasteConvertedCapacity(text.size()), '#');
  std::string source = text;
  size_t n = ConvertPasteText(out.data(), source.data(), source.size());
  EXPECT_EQ(source, text) << "the clipboard text is not changed";
  // A return of 0 means the text was not converted, reported here as "(unchanged)".
  if (n == 0) return "(unchanged)";
  EXPECT_EQ(out[n], 0);
  return std::string(out.data(), n);
}

// The Unicode form of the conversion on the same text, widened byte by byte.
std::string PasteUnicode(const std::string& text) {
  // The test texts are plain ASCII, so widening each char gives the same characters in UTF-16.
  std::u16string source(text.begin(), text.end());
  std::vector<char16_t> out(PasteConvertedCapacity(source.size()), u'#');
  size_t n = ConvertPasteUnicode(out.data(), source.data(), source.size());
  if (n == 0) return "(unchanged)";
  EXPECT_EQ(out[n], 0);
  std::string narrow;
  for (size_t i = 0; i < n; ++i) narrow += static_cast<char>(out[i]);
  return narrow;
}

TEST(PasteText, BareLineFeedsBecomeCrLf) {
  const struct {
    std::string input, pasted;
  } cases[] = {
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\r\nb\r\n", "(unchanged)"},
      {"a\r\nb\nc\rd", "a\r\nb\r\nc\rd"},
      {"\n\n", "\r\n\r\n"},
      {"\n", "(unchanged)"},
      {"x", "(unchanged)"},
      {"", "(unchanged)"},
      {"a\rb\r", "(unchanged)"},
      {"\r\n\n", "\r\n\r\n"},
  };
  // Both forms must agree: a bare CR stays, an existing CRLF gets no second CR, and a text already
  // in CRLF form reports no change.
  for (const auto& c : cases) {
    EXPECT_EQ(Paste(c.input), c.pasted) << c.input;
    EXPECT_EQ(PasteUnicode(c.input), c.pasted) << "Unicode " << c.input;
  }
  // Characters beyond one byte pass through the Unicode form unchanged.
  std::u16string wide = u"\u20ac\n\U0001F600\n";
  std::vector<char16_t> out(PasteConvertedCapacity(wide.size()), u'#');
  // The euro sign is one unit and the emoji two surrogate units, so with two CRLFs the result is 1
  // + 2 + 2 + 2 = 7.
  ASSERT_EQ(ConvertPasteUnicode(out.data(), wide.data(), wide.size()), 7u);
  EXPECT_EQ(std::u16string(out.data()), u"\u20ac\r\n\U0001F600\r\n");
}

TEST(PasteText, WorstCaseFitsTheCapacity) {
  // Only bare line feeds is the worst case: 1000 LFs double to 2000 characters, and the terminator
  // must still fit the capacity.
  std::string lfs(1000, '\n');
  std::string pasted = Paste(lfs);
  EXPECT_EQ(pasted.size(), 2000u);
  EXPECT_LE(pasted.size() + 1, PasteConvertedCapacity(lfs.size()));
  EXPECT_EQ(PasteUnicode(lfs), pasted);
}

}  // namespace
}  // namespace vorna

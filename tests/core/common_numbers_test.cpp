#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/common/command_text.h"
#include "core/common/highlight.h"
#include "core/common/numbers.h"

namespace vorna {
namespace {

TEST(ReadAtol, ReadsLikeAtolWithA32BitClamp) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"123", 123},
      {"  -42x", -42},
      {"+7", 7},
      {"\t\n\r\v\f 5", 5},
      {"12 34", 12},
      {"007", 7},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"- 5", 0},
      {"+-5", 0},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-2147483649", INT32_MIN},
      {"99999999999999999999999999999", INT32_MAX},
      {"-99999999999999999999999999999", INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAtol(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(ReadAtol(nullptr), 0);
}

TEST(TrimCommandLine, LeadingBlanksAndTabsTrailingBlanks) {
  struct Case {
    const char *text, *trimmed;
  } cases[] = {
      {"  \tcalc  ", "calc"},
      {"notepad /a b ", "notepad /a b"},
      {"cmd\t", "cmd\t"},  // only blanks are cut at the end
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    char text[64];
    std::strcpy(text, c.text);
    TrimCommandLine(text);
    EXPECT_STREQ(text, c.trimmed) << '"' << c.text << '"';
  }
  TrimCommandLine(nullptr);
}

TEST(BuildDocumentCommandLine, QuotesTheDocumentPath) {
  EXPECT_EQ(BuildDocumentCommandLine("notepad", "C:\\my notes\\a.txt"),
            "notepad \"C:\\my notes\\a.txt\"");
  EXPECT_EQ(BuildDocumentCommandLine("C:\\Tools\\ed.exe -n", "b.txt"),
            "C:\\Tools\\ed.exe -n \"b.txt\"");
  EXPECT_EQ(BuildDocumentCommandLine("calc", ""), "calc");
  EXPECT_EQ(BuildDocumentCommandLine("calc", nullptr), "calc");
}

TEST(QuoteProgramPath, OneWellFormedWord) {
  EXPECT_EQ(QuoteProgramPath("\"C:\\Tools\\EditPlus 2\\editplus.exe"), "\"C:\\Tools\\EditPlus 2\\editplus.exe\"");
  EXPECT_EQ(QuoteProgramPath("\"C:\\A B\\e.exe\""), "\"C:\\A B\\e.exe\"");
  EXPECT_EQ(QuoteProgramPath("C:\\A B\\e.exe"), "\"C:\\A B\\e.exe\"");
  EXPECT_EQ(QuoteProgramPath("\"C:\\Tools\\e.exe"), "C:\\Tools\\e.exe");
  EXPECT_EQ(QuoteProgramPath("notepad"), "notepad");
  EXPECT_EQ(QuoteProgramPath(""), "");
  EXPECT_EQ(QuoteProgramPath("\""), "");
}

TEST(AvoidHighlightColor, MovesTheBlueComponentBy32) {
  struct Case {
    uint32_t background, highlight, result;
  } cases[] = {
      {0x00FFFFFF, 0x00D77800, 0x00FFFFFF},  // not the highlight colour: unchanged
      {0x00D77800, 0x00D77800, 0x00B77800},  // blue 0xD7 lowered
      {0x00207800, 0x00207800, 0x00007800},  // blue 32 lowered to 0
      {0x001F7800, 0x001F7800, 0x003F7800},  // blue 31 raised instead
      {0x00000000, 0x00000000, 0x00200000},  // black
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AvoidHighlightColor(c.background, c.highlight), c.result)
        << std::hex << c.background;
  }
}

}  // namespace
}  // namespace vorna

/*
 * Checks three command-line helpers against fixed strings: TrimCommandLine edits a writable buffer
 * in place, BuildDocumentCommandLine appends a quoted document path to a command, and
 * QuoteProgramPath makes a program path one word, quoting one with a blank and leaving one without
 * bare.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/common/command_text.h"

namespace vorna {
namespace {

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
    // TrimCommandLine writes into its argument, so each literal is first copied into a writable
    // buffer, which every case fits.
    char text[64];
    std::strcpy(text, c.text);
    TrimCommandLine(text);
    EXPECT_STREQ(text, c.trimmed) << '"' << c.text << '"';
  }
  // A null pointer must be taken without a crash.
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
  // An opening quote on a path without a blank is dropped, not closed.
  EXPECT_EQ(QuoteProgramPath("\"C:\\Tools\\e.exe"), "C:\\Tools\\e.exe");
  EXPECT_EQ(QuoteProgramPath("notepad"), "notepad");
  EXPECT_EQ(QuoteProgramPath(""), "");
  EXPECT_EQ(QuoteProgramPath("\""), "");
}

}  // namespace
}  // namespace vorna

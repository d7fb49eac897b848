// Insert Line breaks measures from a table of the edit font's character widths: the table must
// give the same extents, and so the same breaks, as the system's measuring call in the fonts a
// user meets (TrueType, the bitmap fonts, bold and italic, a font with overhang).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "appearance/appearance.h"
#include "core/tools/char_widths.h"
#include "core/tools/line_breaks.h"
#include "resources/resource.h"
#include "view/edit_view.h"
#include "support/in_process.h"
#include "tools/font_measure.h"

using vt::InProcessVorna;
using vt::ViewText;

namespace {

// Wine's own fonts (Tahoma, the bitmap System, Fixedsys, MS Sans Serif) and the metric
// equivalents of Arial and Courier New, where the system has them installed or
// VORNA_TEST_FONTS names folders of font files (separated by ';'): loaded for this process only.
void LoadTestFonts() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  std::vector<std::string> folders = {"Z:\\usr\\share\\wine\\fonts", "Z:\\usr\\share\\fonts\\truetype\\liberation"};
  if (const char* extra = std::getenv("VORNA_TEST_FONTS")) {
    std::string list = extra;
    for (size_t from = 0, to; from < list.size(); from = to + 1) {
      to = list.find(';', from);
      if (to == std::string::npos) to = list.size();
      if (to > from) folders.push_back(list.substr(from, to - from));
    }
  }
  for (const std::string& folder : folders) {
    for (const char* pattern : {"\\*.ttf", "\\*.fon"}) {
      WIN32_FIND_DATAA found;
      HANDLE search = FindFirstFileA((folder + pattern).c_str(), &found);
      if (search == INVALID_HANDLE_VALUE) continue;
      do {
        AddFontResourceExA((folder + "\\" + found.cFileName).c_str(), FR_PRIVATE, nullptr);
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
  }
}

struct FontCase {
  const char* face;
  int height;  // 0: the font's own size (bitmap fonts come in few sizes)
  int weight;
  bool italic;
  BYTE charset;
};

// Fonts of a Western system; bold bitmap fonts have an overhang.
const FontCase FONTS[] = {
    {"Arial", -13, FW_NORMAL, false, ANSI_CHARSET},       {"Arial", -21, FW_BOLD, false, ANSI_CHARSET},
    {"Courier New", -13, FW_NORMAL, false, ANSI_CHARSET}, {"Courier New", -17, FW_NORMAL, true, ANSI_CHARSET},
    {"Tahoma", -11, FW_NORMAL, false, ANSI_CHARSET},      {"Tahoma", -15, FW_BOLD, true, ANSI_CHARSET},
    {"Fixedsys", 0, FW_NORMAL, false, ANSI_CHARSET},      {"Fixedsys", 0, FW_BOLD, false, ANSI_CHARSET},
    {"System", 0, FW_NORMAL, false, ANSI_CHARSET},        {"System", 0, FW_NORMAL, true, ANSI_CHARSET},
    {"MS Sans Serif", 0, FW_BOLD, true, ANSI_CHARSET},    {"Courier", 0, FW_BOLD, false, ANSI_CHARSET},
};

// A font of another script, whose widths may not add up in its code page (then the command
// measures each piece with the system's call).
const FontCase HEBREW_FONT = {"MS Sans Serif", 0, FW_NORMAL, false, HEBREW_CHARSET};

HFONT MakeFont(const FontCase& c) {
  LOGFONTA font;
  std::memset(&font, 0, sizeof font);
  font.lfHeight = c.height;
  font.lfWeight = c.weight;
  font.lfItalic = c.italic ? TRUE : FALSE;
  font.lfCharSet = c.charset;
  // Without the face, as under Wine, a fixed pitch finds its metric equivalent.
  if (std::strncmp(c.face, "Courier", 7) == 0) font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  std::strcpy(font.lfFaceName, c.face);
  return CreateFontIndirectA(&font);
}

// Long lines of printable characters of both halves, blanks and tabs.
std::string RandomText(std::mt19937& random, int lines) {
  std::string text;
  for (int line = 0; line < lines; ++line) {
    size_t length = 200 + random() % 1200;
    for (size_t k = 0; k < length; ++k) {
      unsigned r = random() % 100;
      text += r < 14 ? ' ' : r < 16 ? '\t' : r < 30 ? static_cast<char>(160 + random() % 96)
                                                    : static_cast<char>(33 + random() % 94);
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace

TEST(ToolsFontWidths, TableMeasuresAsTheSystemInEveryFont) {
  LoadTestFonts();
  InProcessVorna app;
  HDC dc = GetDC(EditView);
  std::mt19937 random(13);
  for (const FontCase& c : FONTS) {
    HFONT font = MakeFont(c);
    HGDIOBJ previous = SelectObject(dc, font);
    char face[LF_FACESIZE] = "";
    GetTextFaceA(dc, sizeof face, face);
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    char name[200];
    std::snprintf(name, sizeof name, "%s %d%s%s -> %s, %s, charset %d, overhang %ld", c.face, c.height,
                  c.weight >= FW_BOLD ? " bold" : "", c.italic ? " italic" : "", face,
                  (metrics.tmPitchAndFamily & TMPF_TRUETYPE) ? "TrueType" : "bitmap", metrics.tmCharSet,
                  metrics.tmOverhang);
    SCOPED_TRACE(name);
    std::printf("  %s\n", name);
    // With the test fonts given, each case must measure in the font it names (or the metric
    // equivalent of Arial and Courier New), not in a fallback.
    if (std::getenv("VORNA_TEST_FONTS")) {
      std::string expected = c.face;
      if (expected == "Arial") expected = "Liberation Sans";
      if (expected == "Courier New") expected = "Liberation Mono";
      EXPECT_EQ(lstrcmpiA(face, expected.c_str()), 0);
    }

    vorna::CharWidthTable table;
    ASSERT_TRUE(TakeFontWidths(dc, &table));
    vorna::TextExtentsFunction bySystem = [dc](const char* t, size_t count, int32_t limit, int32_t* extents) {
      return MeasureInFont(dc, t, count, limit, extents);
    };
    vorna::TextExtentsFunction byTable = [&table](const char* t, size_t count, int32_t limit, int32_t* extents) {
      return vorna::MeasureByWidths(table, t, count, limit, extents);
    };

    // Every extent of long pieces, and the first one beyond several limits.
    std::string text = RandomText(random, 40);
    int32_t fromSystem[vorna::LINE_PIECE_LIMIT], fromTable[vorna::LINE_PIECE_LIMIT];
    const size_t count = vorna::LINE_PIECE_LIMIT;
    for (size_t at = 0; at + count < text.size(); at += 2113) {
      for (int32_t limit : {std::numeric_limits<int32_t>::max(), 300, 1000}) {
        size_t fit = bySystem(text.data() + at, count, limit, fromSystem);
        ASSERT_EQ(byTable(text.data() + at, count, limit, fromTable), fit);
        size_t last = fit < count ? fit : count - 1;
        for (size_t k = 0; k <= last; ++k) ASSERT_EQ(fromTable[k], fromSystem[k]) << "at " << at + k;
      }
    }
    // The same breaks at several widths.
    for (int32_t width : {100, 417, 1000}) {
      vorna::GrowBuffer a, b;
      size_t lengthA = 0, lengthB = 0;
      ASSERT_TRUE(vorna::InsertLineBreaks(text.data(), text.size(), width, bySystem, a, &lengthA));
      ASSERT_TRUE(vorna::InsertLineBreaks(text.data(), text.size(), width, byTable, b, &lengthB));
      EXPECT_GT(lengthA, text.size() + 40);
      EXPECT_TRUE(std::string(a.data, lengthA) == std::string(b.data, lengthB)) << "width " << width;
      std::free(a.data);
      std::free(b.data);
    }
    SelectObject(dc, previous);
    DeleteObject(font);
  }
  ReleaseDC(EditView, dc);
}

TEST(ToolsFontWidths, CommandBreaksAsTheSystemMeasures) {
  LoadTestFonts();
  InProcessVorna app;
  std::mt19937 random(5);
  for (const FontCase& c : {FONTS[1], FONTS[7], HEBREW_FONT}) {
    SCOPED_TRACE(c.face);
    HFONT previousFont = EditFont;
    HFONT font = MakeFont(c);
    EditFont = font;
    SendMessageA(EditView, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    std::string text = RandomText(random, 30);
    vt::SetView(text, 0, 0);
    vt::RunScript(IDM_INSERTBREAKS);

    // What the command must give: the core's breaks measured with the system's call.
    RECT client;
    GetClientRect(EditView, &client);
    HDC dc = GetDC(EditView);
    SelectObject(dc, font);
    vorna::TextExtentsFunction bySystem = [dc](const char* t, size_t count, int32_t limit, int32_t* extents) {
      return MeasureInFont(dc, t, count, limit, extents);
    };
    vorna::GrowBuffer expected;
    size_t length = 0;
    ASSERT_TRUE(vorna::InsertLineBreaks(text.data(), text.size(), client.right - 16, bySystem, expected, &length));
    ReleaseDC(EditView, dc);
    EXPECT_GT(length, text.size() + 30);
    EXPECT_TRUE(ViewText() == std::string(expected.data, length));
    std::free(expected.data);

    EditFont = previousFont;
    SendMessageA(EditView, WM_SETFONT, reinterpret_cast<WPARAM>(previousFont), TRUE);
    DeleteObject(font);
  }
}

// Line breaks cut at the view's width in the edit font, the quote mark from the settings, and XML
// alignment with its indentation setting, with the main window hosted in-process.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "appearance/appearance.h"
#include "resources/resource.h"
#include "settings/settings_state.h"
#include "view/edit_view.h"
#include "support/in_process.h"

using vt::InProcessVorna;
using vt::RunScript;
using vt::ViewText;

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) lines.push_back(text.substr(from, at - from));
  lines.push_back(text.substr(from));
  return lines;
}

std::string Join(const std::vector<std::string>& lines, const std::string& between) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? between : "") + lines[i];
  return text;
}

// A large font made the edit font for the life of the object, and a device context to measure
// texts in it.
class BigEditFont {
 public:
  BigEditFont() : previous_(EditFont) {
    LOGFONTA font;
    std::memset(&font, 0, sizeof font);
    font.lfHeight = -28;
    std::strcpy(font.lfFaceName, "Arial");
    font_ = CreateFontIndirectA(&font);
    EditFont = font_;
    SendMessageA(EditView, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    dc_ = GetDC(EditView);
    SelectObject(dc_, font_);
  }
  ~BigEditFont() {
    ReleaseDC(EditView, dc_);
    EditFont = previous_;
    SendMessageA(EditView, WM_SETFONT, reinterpret_cast<WPARAM>(previous_), TRUE);
    DeleteObject(font_);
  }
  LONG Width(const std::string& text) const {
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
  }

 private:
  HFONT previous_, font_;
  HDC dc_;
};

}  // namespace

TEST(ToolsLines, InsertLineBreaksCutsAtTheViewsWidthInTheEditFont) {
  InProcessVorna app;
  BigEditFont font;
  RECT client;
  GetClientRect(EditView, &client);
  const LONG limit = client.right - 16;
  ASSERT_GT(limit, 200);

  // Words: each line is cut at the blank before the word that would not fit, the blank dropped.
  const char* words[] = {"alpha", "be", "gamma", "delta", "i", "epsilon", "zeta", "eta", "theta", "iota", "kappa"};
  std::string text;
  for (int i = 0; i < 90; ++i) text += std::string(i ? " " : "") + words[i % 11];
  vt::SetView(text, 0, 0);
  RunScript(IDM_INSERTBREAKS);
  std::vector<std::string> lines = SplitLines(ViewText());
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(Join(lines, " "), text);
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_LE(font.Width(lines[i]), limit);
    if (i + 1 < lines.size()) {
      std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
      EXPECT_GT(font.Width(lines[i] + " " + next), limit);  // the next word did not fit
    }
  }

  // One long word: cut after the character that crossed the limit, which stays on its line.
  text = std::string(200, 'm') + std::string(100, 'i');
  vt::SetView(text, 0, 0);
  RunScript(IDM_INSERTBREAKS);
  lines = SplitLines(ViewText());
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(Join(lines, ""), text);
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_GT(font.Width(lines[i]), limit);
    EXPECT_LE(font.Width(lines[i].substr(0, lines[i].size() - 1)), limit);
  }
  EXPECT_LE(font.Width(lines.back()), limit);
}

TEST(ToolsLines, RemoveQuoteCharsUsesTheQuoteMarkOfTheSettings) {
  InProcessVorna app;
  Settings.QuoteChar = '|';
  vt::SetView("| | quoted\r\n> kept\r\n||  two blanks\r\nlast |", 0, 0);
  RunScript(IDM_REMOVEQUOTES);
  EXPECT_EQ(ViewText(), "quoted\r\n> kept\r\n two blanks\r\nlast |");
}

TEST(ToolsLines, AlignXmlIndentsBySettingAndRepairsAnOutOfRangeSetting) {
  InProcessVorna app;
  const std::string text = "<?xml version='1.0'?><root><a><b>text</b></a><c/><d x='1'></d></root>";
  struct Case {
    int indent;
    int indentAfter;
    std::vector<std::string> lines;
  } cases[] = {
      {2, 2, {"<?xml version='1.0'?>", "<root>", "  <a>", "    <b>text</b>", "  </a>", "  <c/>", "  <d x='1'></d>", "</root>"}},
      {25, 2, {"<?xml version='1.0'?>", "<root>", "  <a>", "    <b>text</b>", "  </a>", "  <c/>", "  <d x='1'></d>", "</root>"}},
      {3, 3, {"<?xml version='1.0'?>", "<root>", "   <a>", "      <b>text</b>", "   </a>", "   <c/>", "   <d x='1'></d>", "</root>"}},
      {0, 0, {"<?xml version='1.0'?>", "<root>", "<a>", "<b>text</b>", "</a>", "<c/>", "<d x='1'></d>", "</root>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.indent);
    Settings.indentXML = c.indent;
    vt::SetView(text, 0, 0);
    RunScript(IDM_ALIGNXML);
    EXPECT_EQ(SplitLines(ViewText()), c.lines);
    EXPECT_EQ(Settings.indentXML, c.indentAfter);
  }
}

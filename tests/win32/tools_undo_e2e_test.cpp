// End-to-end: the edit control's own undo, with real Ctrl+Z, after each whole-text tool and after
// Replace all, in a running vorna.exe on a file with LF line ends and on one with CR LF.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "resources/resource.h"
#include "support/dialog_driver.h"
#include "support/real_input.h"
#include "support/vorna_driver.h"

using vt::PressKey;
using vt::VornaProcess;

namespace {

std::string ToCrLf(const std::string& lf) {
  std::string text;
  for (char c : lf) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

class ToolsUndo : public ::testing::TestWithParam<bool> {
 protected:
  bool crlf() const { return GetParam(); }

  // The file written in this test's line-end form and (re)loaded: the view holds `lf` with CR LF
  // line ends, not modified, with nothing to undo.
  void Load(const std::string& lf) {
    vt::WriteBytes(doc, crlf() ? ToCrLf(lf) : lf);
    if (!p) {
      p = std::make_unique<VornaProcess>(folder.path(), "\"" + doc + "\"");
      ASSERT_NE(p->WaitForMainWindow(), nullptr);
      ASSERT_TRUE(vt::BringToFront(p->main()));
    } else {
      SendMessageA(p->edit(), EM_SETMODIFY, FALSE, 0);
      p->Post(IDM_RELOAD);
    }
    ASSERT_TRUE(p->WaitUntil([&] { return p->Text() == ToCrLf(lf); }));
    ASSERT_TRUE(p->Sync());
    ASSERT_FALSE(p->Modified());
    ASSERT_EQ(SendMessageA(p->edit(), EM_CANUNDO, 0, 0), 0);
  }

  // Real Ctrl+Z; the view then holds `expected`, marked modified as the control's undo does.
  void UndoTo(const std::string& expected, const char* step) {
    SCOPED_TRACE(step);
    PressKey('Z', {VK_CONTROL});
    ASSERT_TRUE(p->WaitUntil([&] { return p->Text() == expected; }));
    EXPECT_TRUE(p->Modified());
  }

  // Replace all through the Replace dialog (posted, as the menu does); returns the message shown.
  std::string ReplaceAll(const std::string& search, const std::string& replacement, bool matchCase) {
    p->Post(IDM_REPLACE);
    HWND dialog = vt::WaitForDialog(p->id());
    if (!dialog) return "(no dialog)";
    vt::SetItemText(dialog, IDC_TEXT, search);
    vt::SetItemText(dialog, IDC_REPLACETEXT, replacement);
    vt::SetChecked(dialog, IDC_MATCHCASE, matchCase);
    vt::ClickButton(dialog, IDOK);
    HWND box = nullptr;
    if (!vt::WaitFor([&] { return (box = vt::FindDialog(p->id())) != nullptr && box != dialog; })) return "(no box)";
    std::string message = vt::MessageBoxText(box);
    vt::ClickButton(box, IDOK);
    vt::WaitFor([&] { return vt::FindDialog(p->id()) == nullptr; });
    return message;
  }

  vt::TempFolder folder;
  std::string doc = folder.File("undo.txt");
  std::unique_ptr<VornaProcess> p;
};

// A line of `count` words, far wider than the view.
std::string Words(int count) {
  std::string line;
  for (int i = 0; i < count; ++i) line += "word ";
  return line;
}

struct ToolCase {
  const char* name;
  WORD key;      // the key that runs it, or 0: the menu command is posted
  UINT command;
  std::string text;      // the file, with LF line ends
  std::string expected;  // the result, with LF line ends; empty: any change
};

const ToolCase TOOLS[] = {
    {"Html Hex (F6)", VK_F6, 0, "see http%3A%2F%2Fx%41\nb%2525\n", "see http://xA\nb%\n"},
    {"Script Hex", 0, IDM_SCRIPTHEX, "\\u0041\\U0042 \\u00zz\n", "AB \\u00zz\n"},
    {"Rotate13", 0, IDM_ROT13, "Hello, World!\n", "Uryyb, Jbeyq!\n"},
    {"Base64", 0, IDM_BASE64, "Subject: x\n\nSGVsbG8=\n", "Subject: x\n\nHello\n"},
    {"Remove Line breaks", 0, IDM_REMOVEBREAKS, "a\nb\n\nc", "a b  c\n"},
    {"Insert Line breaks (F5)", VK_F5, 0, Words(300) + "\n", ""},  // cut where the view's width ends
    {"Remove Email Quote Chars", 0, IDM_REMOVEQUOTES, "> > quoted\n>>  two blanks\n a>b\n",
     "quoted\n two blanks\n a>b\n"},
    {"Align XML", 0, IDM_ALIGNXML, "<r><a><b>t</b></a></r>\n", "<r>\n<a>\n  <b>t</b>\n</a>\n</r>\n"},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(LineEnds, ToolsUndo, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "CrLf" : "Lf"; });

TEST_P(ToolsUndo, CtrlZTakesEachToolBackByteForByteAndASecondGivesTheResultAgain) {
  for (const ToolCase& c : TOOLS) {
    SCOPED_TRACE(c.name);
    Load(c.text);
    const std::string before = ToCrLf(c.text);
    if (c.key)
      PressKey(c.key);
    else
      p->Post(c.command);
    ASSERT_TRUE(p->WaitUntil([&] { return p->Text() != before; }));
    ASSERT_TRUE(p->Sync());
    const std::string result = p->Text();
    if (!c.expected.empty()) {
      EXPECT_EQ(result, ToCrLf(c.expected));
    }
    EXPECT_FALSE(p->Modified());  // a tool keeps the mark as it was
    UndoTo(before, "first Ctrl+Z");
    UndoTo(result, "second Ctrl+Z");
  }
}

TEST_P(ToolsUndo, ReplaceAllIsUndoneInOneStepAndCtrlHThenGivesItBackModified) {
  std::string lf;
  for (int i = 0; i < 400; ++i) lf += "a marker and a MARKER\n";
  Load(lf);
  const std::string before = ToCrLf(lf);
  EXPECT_EQ(ReplaceAll("marker", "pointer", false), "800 Item(s) replaced !");
  const std::string result = p->Text();
  EXPECT_EQ(result.find("arker"), std::string::npos);
  EXPECT_TRUE(p->Modified());

  UndoTo(before, "Ctrl+Z: every replacement at once");
  // Ctrl+H right after Ctrl+Z clears the mark, then takes the undo back: the result differs from
  // the file, so the undo's own mark stays and closing would ask.
  PressKey('H', {VK_CONTROL});
  ASSERT_TRUE(p->WaitUntil([&] { return p->Text() == result; }));
  EXPECT_TRUE(p->Modified());
  UndoTo(before, "Ctrl+Z once more");
}

TEST_P(ToolsUndo, ACommandThatChangesNothingKeepsTheUndoOfTyping) {
  Load("abc def\n");
  SendMessageA(p->edit(), EM_SETSEL, 0, 0);
  PressKey('X');
  ASSERT_TRUE(p->WaitUntil([&] { return p->Text() == "xabc def\r\n"; }));
  const UINT commands[] = {IDM_HTMLHEX,      IDM_SCRIPTHEX,    IDM_BASE64,   IDM_REMOVEBREAKS,
                           IDM_INSERTBREAKS, IDM_REMOVEQUOTES, IDM_ALIGNXML};
  for (UINT command : commands) p->Post(command);
  // Replace all of a text by itself: the count is shown, the text stays.
  EXPECT_EQ(ReplaceAll("def", "def", true), "1 Item(s) replaced !");
  ASSERT_TRUE(p->Sync());
  EXPECT_EQ(p->Text(), "xabc def\r\n");
  EXPECT_TRUE(p->Modified());
  UndoTo("abc def\r\n", "Ctrl+Z takes the typing back");
}

TEST_P(ToolsUndo, AToolAfterDeletingAtTheStartIsUndoneToTheTextItFound) {
  // The control would join a deletion at the place of the one before it into one undo step.
  Load("abc def\n");
  SendMessageA(p->edit(), EM_SETSEL, 0, 0);
  PressKey(VK_DELETE);
  ASSERT_TRUE(p->WaitUntil([&] { return p->Text() == "bc def\r\n"; }));
  p->Post(IDM_ROT13);
  ASSERT_TRUE(p->WaitUntil([&] { return p->Text() == "op qrs\r\n"; }));
  UndoTo("bc def\r\n", "Ctrl+Z");
}

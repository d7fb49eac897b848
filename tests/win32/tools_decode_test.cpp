// Percent-hex decoding's jump to a link on the caret's line, and Base64 to File with its save
// dialog, with the main window hosted in-process.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "settings/settings_state.h"
#include "view/edit_view.h"
#include "support/in_process.h"
#include "tools/tool_state.h"
#include "tools_test_text.h"

using tt::Filler;
using vt::FirstVisibleLine;
using vt::InProcessVorna;
using vt::LineStart;
using vt::RunScript;
using vt::Selection;
using vt::ViewText;

TEST(ToolsDecode, HtmlHexPutsTheCaretOnTheFirstLinkOfItsLineFromTheFourthCharacterOn) {
  InProcessVorna app;
  struct Case {
    const char* line;      // line 60 of the text
    int caretColumn;       // before
    const char* decoded;   // line 60 after
    int expectedColumn;    // caret after
  } cases[] = {
      {"see http%3Ax", 0, "see http:x", 4},
      {"http%3Aa", 2, "http:a", 2},  // "http" at the line's start is not looked at: the caret stays
      {"http:a http:b", 0, "http:a http:b", 7},
      {"%41%42%43http", 9, "ABChttp", 3},  // found on the decoded line
      {"no link here", 5, "no link here", 5},
  };
  const std::string before = Filler(0, 60), after = Filler(61, 40);
  bool modified = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    modified = !modified;
    vt::SetView(before + c.line + "\r\n" + after, 0, 0);
    DWORD lineStart = LineStart(60);
    SendMessageA(EditView, EM_SETSEL, lineStart + c.caretColumn, lineStart + c.caretColumn);
    SendMessageA(EditView, EM_LINESCROLL, 0, 55 - FirstVisibleLine());
    ASSERT_EQ(FirstVisibleLine(), 55);
    SendMessageA(EditView, EM_SETMODIFY, modified, 0);

    vt::ScriptRun run = RunScript(IDM_HTMLHEX);
    EXPECT_EQ(run.strays, 0);
    EXPECT_EQ(ViewText(), before + c.decoded + "\r\n" + after);
    DWORD expected = lineStart + static_cast<DWORD>(c.expectedColumn);
    EXPECT_EQ(Selection(), std::make_pair(expected, expected));
    EXPECT_EQ(FirstVisibleLine(), 55);
    EXPECT_EQ(vt::StatusText(1), "61:" + std::to_string(c.expectedColumn + 1));
    EXPECT_EQ(vt::Modified(), modified);
  }
}

TEST(ToolsDecode, HtmlHexLooksOnlyAtTheFirst511CharactersOfTheLine) {
  InProcessVorna app;
  struct Case {
    size_t dots;
    DWORD caret;
  } cases[] = {{507, 507}, {508, 0}};  // "http" ends at character 511, or one beyond
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dots);
    vt::SetView(std::string(c.dots, '.') + "http%3A\r\n", 0, 0);
    RunScript(IDM_HTMLHEX);
    EXPECT_EQ(Selection(), std::make_pair(c.caret, c.caret));
  }
}

namespace {

// A step for the save dialog: notes the proposed name, then chooses `path` (empty: cancels).
vt::DialogStep AnswerSave(std::string* proposed, const std::string& path) {
  return [proposed, path](HWND dialog) {
    HWND field = vt::FileNameField(dialog);
    if (proposed) *proposed = vt::WindowText(field);
    if (path.empty()) {
      vt::ClickButton(dialog, IDCANCEL);
      return;
    }
    SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    vt::ClickButton(dialog, IDOK);
  };
}

}  // namespace

TEST(ToolsDecode, Base64ToFileWritesExactlyTheDecodedBytesAndLeavesTheTextAlone) {
  InProcessVorna app;
  // 00 00 41 | 00 42 FF | 00, then "=" ends the data: what follows is not decoded.
  const std::string text = "AABB\r\n AEL/\r\n\tAA==\r\nQUJD\r\n";
  const std::string bytes("\0\0A\0B\xff\0", 7);
  const std::string path = app.folder().File("out.bin");
  for (bool modified : {true, false}) {
    SCOPED_TRACE(modified);
    vt::SetView(text, 3, 3);
    SendMessageA(EditView, EM_SETMODIFY, modified, 0);
    std::string proposed, caption, box;
    std::vector<vt::DialogStep> steps = {AnswerSave(&proposed, path)};
    // The second time the file exists: the dialog asks before it is replaced.
    if (!modified) steps.push_back(vt::ConfirmReplace);
    steps.push_back(vt::ReadBox(&caption, &box));
    vt::ScriptRun run = RunScript(IDM_BASE64FILE, steps);
    EXPECT_EQ(run.strays, 0);
    EXPECT_EQ(proposed, modified ? Settings.DefaultFileName : "out.bin");  // the last choice is offered again
    EXPECT_EQ(box, "Output saved to File !");
    EXPECT_EQ(caption, Settings.ProgramCaption);
    EXPECT_EQ(vt::ReadBytes(path), bytes);
    EXPECT_STREQ(Base64OutputPath, path.c_str());
    EXPECT_EQ(ViewText(), text);
    EXPECT_EQ(vt::Modified(), modified);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{3}, DWORD{3}));
    vt::WriteBytes(path, "old");
  }
}

TEST(ToolsDecode, Base64ToFileCancelledWritesNothingAndSaysNothing) {
  InProcessVorna app;
  vt::SetView("QUJD\r\n", 0, 0);
  std::string proposed;
  vt::ScriptRun run = RunScript(IDM_BASE64FILE, {AnswerSave(&proposed, "")});
  EXPECT_EQ(run.handled, 1);
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(proposed, Settings.DefaultFileName);
  EXPECT_STREQ(Base64OutputPath, "");
  EXPECT_FALSE(vt::FileExists(app.folder().File(Settings.DefaultFileName)));
  EXPECT_EQ(ViewText(), "QUJD\r\n");
  EXPECT_FALSE(vt::Modified());
}

TEST(ToolsDecode, Base64ToFileThatCannotBeWrittenSaysSo) {
  InProcessVorna app;
  const std::string path = app.folder().File("held.bin");
  vt::WriteBytes(path, "kept");
  // Held open without write sharing: the file cannot be opened for writing.
  HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  vt::SetView("QUJD\r\n", 0, 0);
  std::string caption, box;
  vt::ScriptRun run = RunScript(IDM_BASE64FILE, {AnswerSave(nullptr, path), vt::ConfirmReplace,
                                                 vt::ReadBox(&caption, &box)});
  CloseHandle(held);
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(box, "Cannot write to file !");
  EXPECT_EQ(vt::ReadBytes(path), "kept");
  EXPECT_STREQ(Base64OutputPath, path.c_str());  // the choice is kept for the next time
  EXPECT_EQ(ViewText(), "QUJD\r\n");
}

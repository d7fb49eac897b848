// The frame every whole-text tool shares, with the main window hosted in-process: the result put
// back with the modified mark as it was and as one step of the control's undo, the view brought
// back, no message; an empty text; the buffers unable to grow. And Write to stdout, which gives
// its output up after one write.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <string>

#include "view/document_state.h"
#include "resources/resource.h"
#include "settings/settings_state.h"
#include "view/buffers.h"
#include "view/edit_view.h"
#include "support/in_process.h"
#include "tools/tool_commands.h"
#include "tools_test_text.h"

using tt::Filler;
using vt::FirstVisibleLine;
using vt::BufferLimit;
using vt::InProcessVorna;
using vt::LineStart;
using vt::RunScript;
using vt::Selection;
using vt::ViewText;

namespace {

// Puts the text into the view with the given modified mark, scrolled so that line `firstLine` is
// at the top, and selects `length` characters from `start`.
void PrepareView(const std::string& text, bool modified, int firstLine, DWORD start, DWORD length) {
  vt::SetView(text, start, start + length);
  SendMessageA(EditView, EM_LINESCROLL, 0, firstLine - FirstVisibleLine());
  SendMessageA(EditView, EM_SETMODIFY, modified ? TRUE : FALSE, 0);
}

std::string JoinLines(std::string text) {
  // Every CR LF but the last becomes a blank.
  size_t last = text.rfind("\r\n");
  std::string joined;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i != last && text.compare(i, 2, "\r\n") == 0) {
      joined += ' ';
      ++i;
    } else {
      joined += text[i];
    }
  }
  return joined;
}

struct ToolCase {
  const char* name;
  UINT command;
  std::string head;      // put before the filler
  std::string expected;  // the whole result
  bool restoresView;
};

std::vector<ToolCase> ToolCases() {
  const std::string filler = Filler(0, 150);
  std::string joinInput = "a\r\nb\r\n\r\nc\r\n" + filler;
  return {
      {"Html Hex", IDM_HTMLHEX, "a%2525b %41%4a x%20y %2%35\r\n", "a%b AJ x y %25\r\n" + filler, true},
      {"Script Hex", IDM_SCRIPTHEX, "\\u0041\\U0042 \\u00zz\r\n", "AB \\u00zz\r\n" + filler, true},
      {"Rotate13", IDM_ROT13, "Hello, World!\r\n", "Uryyb, Jbeyq!\r\n" + filler, true},
      {"Base64", IDM_BASE64, "Subject: x\r\n\r\nSGVsbG8=\r\n", "Subject: x\r\n\r\nHello\r\n" + filler, true},
      {"Insert Line breaks", IDM_INSERTBREAKS, "short\r\n", "short\r\n" + filler, true},
      {"Remove Email Quote Chars", IDM_REMOVEQUOTES, "> > quoted\r\n>>  two blanks\r\n a>b\r\n",
       "quoted\r\n two blanks\r\n a>b\r\n" + filler, true},
      {"Align XML", IDM_ALIGNXML, "<r><a><b>t</b></a></r>\r\n", "<r>\r\n<a>\r\n  <b>t</b>\r\n</a>\r\n</r>\r\n" + filler,
       true},
      {"Remove Line breaks", IDM_REMOVEBREAKS, "a\r\nb\r\n\r\nc\r\n", JoinLines(joinInput), false},
  };
}

}  // namespace

TEST(ToolsFrame, EachToolPutsItsResultBackKeepingTheModifiedMarkAndTheView) {
  InProcessVorna app;
  Settings.indentXML = 2;
  for (const ToolCase& c : ToolCases()) {
    for (bool modified : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (modified ? ", modified" : ", not modified"));
      std::string input = c.head + Filler(0, 150);
      PrepareView(input, modified, 0, 0, 0);
      DWORD caret = LineStart(66) + 2;
      PrepareView(input, modified, 60, caret, 3);  // a selection: the caret comes back without it
      ASSERT_EQ(FirstVisibleLine(), 60);

      vt::ScriptRun run = RunScript(c.command);
      EXPECT_EQ(run.strays, 0);  // no message of any kind
      EXPECT_EQ(ViewText(), c.expected);
      EXPECT_EQ(vt::Modified(), modified);
      if (c.restoresView) {
        EXPECT_EQ(FirstVisibleLine(), 60);
        EXPECT_EQ(Selection(), std::make_pair(caret, caret));
      } else {
        EXPECT_EQ(FirstVisibleLine(), 0);
        EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{0}));
      }
      // The control's undo gives the text before back, marked modified, and then the result again;
      // a result equal to the text was not put back, so there is nothing to undo.
      bool changed = c.expected != input;
      ASSERT_EQ(SendMessageA(EditView, EM_CANUNDO, 0, 0) != 0, changed);
      if (changed) {
        SendMessageA(EditView, WM_UNDO, 0, 0);
        EXPECT_EQ(ViewText(), input);
        EXPECT_TRUE(vt::Modified());
        SendMessageA(EditView, WM_UNDO, 0, 0);
        EXPECT_EQ(ViewText(), c.expected);
      }
    }
  }
}

TEST(ToolsFrame, AnEmptyTextStaysEmptyWithoutAnyMessageOrDialog) {
  InProcessVorna app;
  const UINT commands[] = {IDM_HTMLHEX,    IDM_SCRIPTHEX,    IDM_ROT13,        IDM_BASE64,  IDM_BASE64FILE,
                           IDM_INSERTBREAKS, IDM_REMOVEBREAKS, IDM_REMOVEQUOTES, IDM_ALIGNXML};
  for (UINT command : commands) {
    SCOPED_TRACE(command);
    PrepareView("", true, 0, 0, 0);
    vt::ScriptRun run = RunScript(command);
    EXPECT_EQ(run.strays, 0);
    EXPECT_EQ(ViewText(), "");
    EXPECT_TRUE(vt::Modified());
  }
}

TEST(ToolsFrame, WithoutMemoryTheToolsReportItAndLeaveTheTextAlone) {
  InProcessVorna app;
  // Longer than both buffers at their start.
  const std::string text = "> <a><b>x%41\\u0041</b></a>\r\nSGVsbG8=\r\n" + Filler(0, 6000);
  ASSERT_GT(text.size(), static_cast<size_t>(WorkBufferStore.capacity));
  struct Case {
    UINT command;
    bool textBuffer;  // which buffer cannot grow
  } cases[] = {
      {IDM_HTMLHEX, true},       {IDM_SCRIPTHEX, true},     {IDM_ROT13, true},         {IDM_BASE64, true},
      {IDM_BASE64FILE, true},    {IDM_INSERTBREAKS, true},  {IDM_REMOVEBREAKS, true},  {IDM_REMOVEQUOTES, true},
      {IDM_ALIGNXML, true},      {IDM_SCRIPTHEX, false},    {IDM_ROT13, false},        {IDM_BASE64, false},
      {IDM_BASE64FILE, false},   {IDM_INSERTBREAKS, false}, {IDM_REMOVEQUOTES, false}, {IDM_ALIGNXML, false},
  };
  for (const Case& c : cases) {
    for (bool modified : {false, true}) {
      SCOPED_TRACE(std::to_string(c.command) + (c.textBuffer ? " text buffer" : " work buffer") +
                   (modified ? ", modified" : ""));
      PrepareView(text, modified, 0, 5, 0);
      vorna::GrowBuffer& buffer = c.textBuffer ? TextBufferStore : WorkBufferStore;
      BufferLimit limit(buffer, buffer.capacity);
      std::string caption, box;
      vt::ScriptRun run = RunScript(c.command, {vt::ReadBox(&caption, &box)});
      EXPECT_EQ(run.handled, 1);
      EXPECT_EQ(run.strays, 0);
      EXPECT_EQ(box, "Memory Error");
      EXPECT_EQ(ViewText(), text);
      EXPECT_EQ(vt::Modified(), modified);
    }
  }
}

TEST(ToolsFrame, AlignXmlWithoutRoomForTheIndentationStillBreaksTheLines) {
  InProcessVorna app;
  Settings.indentXML = 2;
  std::string items;
  for (int i = 0; i < 5000; ++i) items += "<i>x</i>";
  const std::string text = "<r><s>" + items + "</s></r>";
  ASSERT_GT(text.size(), static_cast<size_t>(TextBufferStore.capacity));
  std::string broken = "<r>\r\n<s>\r\n";
  for (int i = 0; i < 5000; ++i) broken += "<i>x</i>\r\n";
  broken += "</s>\r\n</r>";
  PrepareView(text, true, 0, 0, 0);
  // Room for the text and the first pass's reading, not for the broken text.
  BufferLimit limit(TextBufferStore, static_cast<int32_t>(text.size()) + 256);
  std::string caption, box;
  vt::ScriptRun run = RunScript(IDM_ALIGNXML, {vt::ReadBox(&caption, &box)});
  EXPECT_EQ(run.handled, 1);
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(box, "Memory Error");
  EXPECT_EQ(ViewText(), broken);
  EXPECT_TRUE(vt::Modified());
}

TEST(ToolsFrame, UndoOfTypingFarDownLeavesTheViewWhereItIs) {
  // The undo runs with the view at the top (it is far cheaper so), then the view comes back.
  InProcessVorna app;
  const std::string text = Filler(0, 150);
  PrepareView(text, false, 0, 0, 0);
  PrepareView(text, false, 60, LineStart(62) + 1, 0);
  SendMessageA(EditView, WM_CHAR, 'x', 1);
  ASSERT_NE(ViewText(), text);
  ASSERT_EQ(FirstVisibleLine(), 60);
  SendMessageA(EditView, WM_UNDO, 0, 0);
  EXPECT_EQ(ViewText(), text);
  EXPECT_EQ(FirstVisibleLine(), 60);
  EXPECT_TRUE(vt::Modified());
}

// The first write closes the output, so that a reader at a pipe's end sees the end. The handle's
// value is given again to the next file the program opens; a later write must not land there.
TEST(ToolsFrame, WriteToStdoutWritesOnceAndALaterWriteMissesAFileThatGotTheSameHandle) {
  InProcessVorna app;
  HANDLE saved = GetStdHandle(STD_OUTPUT_HANDLE);
  const std::string first = app.folder().File("first.out"), second = app.folder().File("second.out");
  HANDLE out = CreateFileA(first.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(out, INVALID_HANDLE_VALUE);
  SetStdHandle(STD_OUTPUT_HANDLE, out);
  vt::SetView("a\r\nb\r\n", 0, 0);
  LinuxFlag = true;
  StdoutCommand();
  EXPECT_EQ(vt::ReadBytes(first), "a\nb\n");
  EXPECT_EQ(ViewText(), "a\r\nb\r\n");

  HANDLE other = CreateFileA(second.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_EQ(other, out) << "the closed output's handle value is given to the next file";
  StdoutCommand();
  CloseHandle(other);
  EXPECT_EQ(vt::ReadBytes(second), "");
  LinuxFlag = false;
  SetStdHandle(STD_OUTPUT_HANDLE, saved);
}

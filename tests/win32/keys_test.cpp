// The edit view's keys and mouse with the main window hosted in-process, driven with real input
// (SendInput): the status bar following keys and clicks, the character table and its double
// click, the insert strings, and pasting text with bare line feeds from the real clipboard.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <thread>

#include "appearance/appearance.h"
#include "core/tools/char_table.h"
#include "documents/open_request.h"
#include "resources/resource.h"
#include "settings/settings_state.h"
#include "view/document_state.h"
#include "view/edit_view.h"
#include "view/window_state.h"
#include "support/in_process.h"
#include "support/real_input.h"
#include "tools/tool_commands.h"
#include "tools/tool_state.h"

using vt::InProcessVorna;
using vt::PressKey;
using vt::ViewText;

namespace {

void Command(UINT id) { SendMessageA(MainWindow, WM_COMMAND, id, 0); }

// The client point of character `index` of the edit view.
POINT CharPoint(DWORD index) {
  // EM_POSFROMCHAR packs the client x into the low word and y into the high word; the casts to
  // short keep the sign. Adding 2 moves the point inside the character cell instead of onto its
  // top-left corner, so a character at (10, 32) gives (12, 34).
  LRESULT at = SendMessageA(EditView, EM_POSFROMCHAR, index, 0);
  return POINT{static_cast<short>(LOWORD(at)) + 2, static_cast<short>(HIWORD(at)) + 2};
}

class Hosted : public ::testing::Test {
 protected:
  // Real input from SendInput goes to the window with the focus. Waiting until the edit view has
  // it keeps the first keystroke of a test from landing anywhere else.
  void SetUp() override {
    ASSERT_NE(app.main(), nullptr);
    ASSERT_TRUE(vt::BringToFront(app.main()));
    ASSERT_TRUE(vt::WaitFor([] { return GetFocus() == EditView; }));
  }
  InProcessVorna app;
};

using Keys = Hosted;

TEST_F(Keys, StatusBarFollowsKeysAndClicks) {
  SetWindowTextA(EditView, "first\r\nsecond\r\nthird line");
  SendMessageA(EditView, EM_SETSEL, 0, 0);
  // The caret was put at 0 first, so Down lands at the start of the second line, "2:1". End on
  // "second" (6 characters) then gives column 7.
  PressKey(VK_DOWN);
  EXPECT_TRUE(vt::WaitFor([] { return vt::StatusText(1) == "2:1"; }));
  PressKey(VK_END);  // no key of its own: the key-up refreshes the position
  EXPECT_TRUE(vt::WaitFor([] { return vt::StatusText(1) == "2:7"; }));
  // Line index 2 counts from zero, so this is the third line. Three characters in, the click
  // should show "3:4".
  DWORD third = vt::LineStart(2);
  POINT p = CharPoint(third + 3);
  vt::Click(EditView, p.x, p.y);
  EXPECT_TRUE(vt::WaitFor([] { return vt::StatusText(1) == "3:4"; }));
}

// Opening a file with bare line feeds sets LinuxFlag. Marking the view modified and setting
// NulFlag lets the test check that showing the table clears all three.
TEST_F(Keys, PrintCharsShowsTheTableAsAnUnnamedPcTextAndADoubleClickSwitchesTheNumbering) {
  std::string file = app.folder().File("linux.txt");
  vt::WriteBytes(file, "a\nb\n");
  std::strcpy(PendingOpen.path, file.c_str());
  PendingOpen.source = OpenFrom::CommandLine;
  Command(IDM_OPEN);
  ASSERT_TRUE(LinuxFlag);
  SendMessageA(EditView, EM_SETMODIFY, TRUE, 0);
  NulFlag = true;

  Command(IDM_PRINTCHARS);
  // The buffer is one byte longer than faceName and starts zeroed. strncpy copies at most sizeof
  // faceName bytes, so the last byte stays a terminator even when the name fills its whole field.
  char face[sizeof Settings.DefaultFont.faceName + 1] = "";
  std::strncpy(face, (SpecialFontActive ? Settings.SpecialFont : Settings.DefaultFont).faceName,
               sizeof Settings.DefaultFont.faceName);
  // The expected table is built from the upper-cased face name of whichever font is active.
  CharUpperA(face);
  const std::string decimal = vorna::BuildCharTableText(face, true);
  const std::string hex = vorna::BuildCharTableText(face, false);
  EXPECT_EQ(ViewText(), decimal);
  EXPECT_EQ(CharTableMode, 1);
  EXPECT_FALSE(LinuxFlag);
  EXPECT_FALSE(NulFlag);
  EXPECT_TRUE(vt::MenuChecked(IDM_FORMAT_PC));
  EXPECT_STREQ(DocumentPath, "");
  EXPECT_EQ(vt::WindowText(app.main()), WindowTitle);
  EXPECT_FALSE(SendMessageA(EditView, EM_GETMODIFY, 0, 0));

  // The double click lands on the first character of "065" in the decimal table.
  POINT p = CharPoint(static_cast<DWORD>(decimal.find("065")));
  vt::DoubleClick(EditView, p.x, p.y);
  ASSERT_TRUE(vt::WaitFor([&] { return ViewText() == hex; }));
  // The first switch gives mode 2. Switching back to decimal gives 3, not 1, so the mode tells the
  // shown table apart from a switched one.
  EXPECT_EQ(CharTableMode, 2);
  vt::DoubleClick(EditView, p.x, p.y);
  ASSERT_TRUE(vt::WaitFor([&] { return ViewText() == decimal; }));
  EXPECT_EQ(CharTableMode, 3);

  // Typed into, the table is the user's text: a double click only selects a word.
  SendMessageA(EditView, EM_SETSEL, 0, 0);
  // WM_CHAR with a repeat count of 1 types 'x' at offset 0 without real input, which makes the
  // view differ from the table.
  SendMessageA(EditView, WM_CHAR, 'x', 1);
  vt::DoubleClick(EditView, p.x, p.y);
  // A selection that is not empty shows that the double click picked a word rather than rebuilding
  // the table.
  ASSERT_TRUE(vt::WaitFor([] {
    DWORD start, end;
    GetEditSelection(EditView, &start, &end);
    return end > start;
  }));
  EXPECT_EQ(ViewText(), "x" + decimal);
  EXPECT_EQ(CharTableMode, 3);

  // After New a double click only selects a word.
  Command(IDM_NEW);
  EXPECT_EQ(CharTableMode, 0);
  SetWindowTextA(EditView, "hello world");
  // Index 8 lies inside "world" (offsets 6 to 11), so selecting the word gives 6..11.
  p = CharPoint(8);
  vt::DoubleClick(EditView, p.x, p.y);
  ASSERT_TRUE(vt::WaitFor([] {
    DWORD start, end;
    GetEditSelection(EditView, &start, &end);
    return start == 6 && end == 11;
  }));
  EXPECT_EQ(ViewText(), "hello world");
  EXPECT_EQ(CharTableMode, 0);
}

TEST_F(Keys, InsertItemsTypeTheirStringsAtTheCaret) {
  // Slot 0 is used by IDM_INSERT_FIRST and slot 8 by IDM_INSERT_LAST. In slot 0 "\r\n" becomes a
  // line break, while slot 8's backslashes are expected to come through as written.
  std::strcpy(Settings.InsertStrings[0], "Line\\r\\nBreak");
  std::strcpy(Settings.InsertStrings[8], "a\\b\\r\\");
  SetWindowTextA(EditView, "[selected]");
  SendMessageA(EditView, EM_SETSEL, 1, 9);
  Command(IDM_INSERT_FIRST);
  EXPECT_EQ(ViewText(), "[Line\r\nBreak]");
  EXPECT_TRUE(SendMessageA(EditView, EM_GETMODIFY, 0, 0));
  EXPECT_EQ(vt::StatusText(1), "2:6");
  Command(IDM_INSERT_LAST);
  EXPECT_EQ(ViewText(), "[Line\r\nBreaka\\b\\r\\]");
}

// The clipboard: CF_TEXT put on it (emptied first), and its text in either form.
void SetClipboardText(const std::string& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // One byte more than the text holds the terminator. Once SetClipboardData succeeds, the system
  // owns the block, so it is not freed here.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
}

// "(none)" and "(not opened)" stand in for a missing format or a clipboard that could not be
// opened, so a failed expectation shows which happened. The Unicode form is narrowed to the ANSI
// code page for comparison.
std::string ClipboardText(UINT format = CF_TEXT) {
  std::string text = "(none)";
  if (!OpenClipboard(nullptr)) return "(not opened)";
  HANDLE data = GetClipboardData(format);
  if (data) {
    const void* locked = GlobalLock(data);
    if (format == CF_UNICODETEXT) {
      char narrow[1024] = "";
      WideCharToMultiByte(CP_ACP, 0, static_cast<const wchar_t*>(locked), -1, narrow, sizeof narrow, nullptr, nullptr);
      text = narrow;
    } else {
      text = static_cast<const char*>(locked);
    }
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

using Paste = Hosted;

TEST_F(Paste, CtrlVPastesBareLineFeedsAsCrLfAndLeavesTheClipboardConverted) {
  const struct {
    const char* clipboard;
    const char* pasted;
  } cases[] = {
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\r\nb\nc\rd", "a\r\nb\r\nc\rd"},
      {"\n", "\n"},  // one character: left alone
  };
  // Each case runs with the line-feed and NUL flags both off and both on. The paste must convert
  // either way and must leave both flags as they were.
  for (bool linux : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.clipboard);
      LinuxFlag = NulFlag = linux;
      SetWindowTextA(EditView, "");
      SetClipboardText(c.clipboard);
      PressKey('V', {VK_CONTROL});
      ASSERT_TRUE(vt::WaitFor([&] { return !ViewText().empty(); }));
      EXPECT_EQ(ViewText(), c.pasted);
      // The clipboard should be rewritten only when it has a line feed, is longer than one
      // character and the paste actually changed it. "a\r\nb\r\n" pastes unchanged and "\n" is too
      // short, so those two keep their original text.
      bool changed = std::strchr(c.clipboard, '\n') && std::strlen(c.clipboard) > 1 &&
                     std::string(c.clipboard) != std::string(c.pasted);
      EXPECT_EQ(ClipboardText(), changed ? c.pasted : c.clipboard);
      EXPECT_EQ(LinuxFlag, linux);
      EXPECT_EQ(NulFlag, linux);
    }
  }
}

TEST_F(Paste, ShiftInsertAndWmPasteConvertEvenAfterTheUnicodeFormWasMade) {
  const struct {
    const char* name;
    void (*paste)();
  } ways[] = {
      {"Shift+Insert", [] { PressKey(VK_INSERT, {VK_SHIFT}); }},
      {"WM_PASTE", [] { PostMessageA(EditView, WM_PASTE, 0, 0); }},
      {"Ctrl+V", [] { PressKey('V', {VK_CONTROL}); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    SetWindowTextA(EditView, "");
    SetClipboardText("x\ny\n");
    // Reading CF_UNICODETEXT makes the system create the Unicode form. The paste then has to
    // convert a clipboard that already holds both forms, and both must end up converted.
    ASSERT_EQ(ClipboardText(CF_UNICODETEXT), "x\ny\n");  // the system has made the Unicode form
    way.paste();
    ASSERT_TRUE(vt::WaitFor([] { return !ViewText().empty(); }));
    EXPECT_EQ(ViewText(), "x\r\ny\r\n");
    EXPECT_EQ(ClipboardText(), "x\r\ny\r\n");
    EXPECT_EQ(ClipboardText(CF_UNICODETEXT), "x\r\ny\r\n");
  }
}

// What another program puts on the clipboard: Unicode text and an HTML form of it.
void SetClipboardLikeABrowser(const std::wstring& text, const std::string& html) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL unicode = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(unicode), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(unicode);
  SetClipboardData(CF_UNICODETEXT, unicode);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, html.size() + 1);
  std::memcpy(GlobalLock(block), html.c_str(), html.size() + 1);
  GlobalUnlock(block);
  SetClipboardData(RegisterClipboardFormatA("HTML Format"), block);
  CloseClipboard();
}

std::wstring ClipboardUnicode() {
  std::wstring text = L"(none)";
  if (!OpenClipboard(nullptr)) return L"(not opened)";
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

TEST_F(Paste, OtherFormatsStayAndTheUnicodeTextKeepsCharactersOutsideTheCodePage) {
  const std::string html = "Version:0.9\r\n<b>a</b>";
  for (bool shiftInsert : {false, true}) {
    SCOPED_TRACE(shiftInsert ? "Shift+Insert" : "Ctrl+V");
    SetWindowTextA(EditView, "");
    // U+0416 has no byte in the ANSI code page, so CF_TEXT shows '?' while the Unicode form keeps
    // the letter. The HTML form must survive the rewrite unchanged.
    SetClipboardLikeABrowser(L"a\x0416\nb\n", html);  // a Cyrillic letter the code page lacks
    if (shiftInsert)
      PressKey(VK_INSERT, {VK_SHIFT});
    else
      PressKey('V', {VK_CONTROL});
    ASSERT_TRUE(vt::WaitFor([] { return !ViewText().empty(); }));
    EXPECT_EQ(ViewText(), "a?\r\nb\r\n");
    EXPECT_EQ(ClipboardUnicode(), L"a\x0416\r\nb\r\n");
    EXPECT_EQ(ClipboardText(), "a?\r\nb\r\n");
    EXPECT_EQ(ClipboardText(RegisterClipboardFormatA("HTML Format")), html);
  }
}

TEST_F(Paste, AltShiftInsertLeavesTheClipboardAlone) {
  SetWindowTextA(EditView, "");
  SetClipboardText("x\ny\n");
  // Alt+Shift+Insert must neither paste nor convert, so the clipboard keeps its bare line feeds.
  PressKey(VK_INSERT, {VK_MENU, VK_SHIFT});
  // Input is handled in order: once Ctrl+A has selected the text, the key before it was handled.
  SetWindowTextA(EditView, "barrier");
  SendMessageA(EditView, EM_SETSEL, 0, 0);
  PressKey('A', {VK_CONTROL});
  ASSERT_TRUE(vt::WaitFor([] { return vt::Selection() == std::make_pair(DWORD{0}, DWORD{7}); }));
  EXPECT_EQ(ClipboardText(), "x\ny\n");
  EXPECT_EQ(ViewText(), "barrier");
}

// Presses `key` once a popup menu of this process is shown (from a thread of its own, while the
// test's thread is inside the menu's modal loop).
class MenuKey {
 public:
  explicit MenuKey(WORD key) {
    DWORD process = GetCurrentProcessId();
    // "#32768" is the system class of popup menus. The thread polls every 10 ms for up to 10
    // seconds and presses the key only on a visible menu owned by this process; if none shows up
    // in time, it returns without pressing anything.
    thread_ = std::thread([key, process] {
      for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(10)) {
        HWND menu = FindWindowA("#32768", nullptr);
        DWORD owner = 0;
        if (menu) GetWindowThreadProcessId(menu, &owner);
        if (menu && owner == process && IsWindowVisible(menu)) {
          PressKey(key);
          return;
        }
      }
    });
  }
  // Joining here makes the block around the click wait for the thread to finish before the test
  // goes on.
  ~MenuKey() { thread_.join(); }

 private:
  std::thread thread_;
};

TEST_F(Paste, TheContextMenusPasteConvertsToo) {
  SetWindowTextA(EditView, "");
  SetClipboardText("p\nq\n");
  {
    // The inner block destroys the MenuKey, and so joins its thread, before the results are
    // checked.
    MenuKey paste('P');
    // The click with its last argument true is expected to open the edit view's context menu,
    // where the watcher's 'P' picks Paste.
    vt::Click(EditView, 20, 20, true);
    ASSERT_TRUE(vt::WaitFor([] { return !ViewText().empty(); }));
  }
  EXPECT_EQ(ViewText(), "p\r\nq\r\n");
  EXPECT_EQ(ClipboardText(), "p\r\nq\r\n");
}

}  // namespace

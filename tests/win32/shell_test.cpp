// The main window hosted in-process: menus, status bar, close question timer, tray, drops.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "app/commands.h"
#include "resources/resource.h"
#include "settings/settings_state.h"
#include "view/buffers.h"
#include "view/document_state.h"
#include "view/edit_view.h"
#include "view/status_bar.h"
#include "view/window_state.h"
#include "support/in_process.h"
#include "support/vorna_driver.h"

using vt::InProcessVorna;
using vt::ViewText;

namespace {

// Loads a file as a drop on the window does.
void Drop(InProcessVorna& app, const std::vector<std::string>& files) {
  // The drop is posted rather than sent, so it goes through the queue as a real shell drop does;
  // Pump then handles it, so the file is loaded by the time Drop returns.
  PostMessageA(app.main(), WM_DROPFILES, reinterpret_cast<WPARAM>(vt::MakeDrop(files)), 0);
  app.Pump();
}

// The outer height, including frame, caption and menu, so a shown or hidden status bar changes it
// by the bar's height.
int WindowHeight(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r.bottom - r.top;
}

// A client rectangle always starts at 0,0, so its bottom is the height.
int ClientHeight(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  return r.bottom;
}

}  // namespace

// At start with no document, the PC line format is checked, the status bar is shown, wrapping is
// off, Go To is enabled, the path part is empty and the position part is one-based ("1:1").
TEST(Shell, MenusAndStatusBarAtStart) {
  InProcessVorna app;
  ASSERT_NE(app.main(), nullptr);
  EXPECT_TRUE(vt::MenuChecked(IDM_FORMAT_PC));
  EXPECT_FALSE(vt::MenuChecked(IDM_FORMAT_LINUX));
  EXPECT_TRUE(vt::MenuChecked(IDM_STATUSBAR));
  EXPECT_FALSE(vt::MenuChecked(IDM_WORDWRAP));
  EXPECT_FALSE(vt::MenuGrayed(IDM_GOTOLINE));
  EXPECT_TRUE(IsWindowVisible(StatusBar));
  EXPECT_EQ(vt::StatusText(0), "");
  EXPECT_EQ(vt::StatusText(1), "1:1");
  EXPECT_EQ(vt::WindowText(app.main()), "Vorna v1.7");
}

// Only the first dropped file is loaded. Its LF-only lines are shown with CR LF, and its Linux
// format is checked. The caption holds the file name, while status part 0 holds the full path.
// EM_LINEINDEX 4 is the zero-based fifth line, and two characters in gives "5:3" once the key-up
// of an arrow key has made the status bar update.
TEST(Shell, DroppedFileLoadsFirstOnlyAndShowsFormatPathAndPosition) {
  InProcessVorna app;
  std::string first = app.folder().File("first.txt"), second = app.folder().File("second.txt");
  vt::WriteBytes(first, "alpha\nbeta\ngamma\ndelta\nepsilon\n");
  vt::WriteBytes(second, "second\r\n");
  Drop(app, {first, second});
  EXPECT_EQ(ViewText(), "alpha\r\nbeta\r\ngamma\r\ndelta\r\nepsilon\r\n");
  EXPECT_TRUE(vt::MenuChecked(IDM_FORMAT_LINUX));
  EXPECT_FALSE(vt::MenuChecked(IDM_FORMAT_PC));
  EXPECT_EQ(vt::WindowText(app.main()), "Vorna - first.txt");
  EXPECT_EQ(vt::StatusText(0), first);
  LRESULT line5 = SendMessageA(EditView, EM_LINEINDEX, 4, 0);
  SendMessageA(EditView, EM_SETSEL, line5 + 2, line5 + 2);
  SendMessageA(EditView, WM_KEYUP, VK_RIGHT, 0);
  EXPECT_EQ(vt::StatusText(1), "5:3");

  // A second drop of a CR LF file switches the checked format back to PC.
  Drop(app, {second});
  EXPECT_EQ(ViewText(), "second\r\n");
  EXPECT_TRUE(vt::MenuChecked(IDM_FORMAT_PC));
}

TEST(Shell, CaretPositionIsRightBeyond64Kilobytes) {
  InProcessVorna app;
  std::string text;
  for (int i = 0; i < 2000; ++i) text += std::string(48, static_cast<char>('a' + i % 26)) + "\r\n";
  SetWindowTextA(EditView, text.c_str());
  LRESULT offset = SendMessageA(EditView, EM_LINEINDEX, 1499, 0) + 7;
  ASSERT_GT(offset, 65535);
  SendMessageA(EditView, EM_SETSEL, offset, offset);
  int line = -1, column = -1;
  EXPECT_TRUE(GetCaretLineColumn(&line, &column));
  EXPECT_EQ(line, 1499);
  EXPECT_EQ(column, 7);
  UpdateStatusPosition();
  EXPECT_EQ(vt::StatusText(1), "1500:8");
  EXPECT_EQ(SaveViewPosition(), offset);
}

// The height of the bar's client rectangle is the amount the window shrinks when the bar is
// hidden.
TEST(Shell, WordWrapHidesStatusBarAndGreysItsItems) {
  InProcessVorna app;
  SetWindowTextA(EditView, "some text");
  int height = WindowHeight(app.main());
  RECT bar;
  GetClientRect(StatusBar, &bar);
  RunCommand(IDM_WORDWRAP);
  EXPECT_TRUE(EditWrapping());
  EXPECT_FALSE(StatusBarShown());
  EXPECT_FALSE(IsWindowVisible(StatusBar));
  // Wrapping only hides the bar; the stored choice is what brings it back when wrapping is turned
  // off.
  EXPECT_TRUE(Settings.StatusBarSetting);  // the user's choice stays
  EXPECT_TRUE(vt::MenuChecked(IDM_WORDWRAP));
  EXPECT_TRUE(vt::MenuGrayed(IDM_STATUSBAR));
  EXPECT_TRUE(vt::MenuGrayed(IDM_GOTOLINE));
  EXPECT_EQ(WindowHeight(app.main()), height - bar.bottom);
  EXPECT_EQ(ViewText(), "some text");

  RunCommand(IDM_WORDWRAP);
  EXPECT_FALSE(EditWrapping());
  EXPECT_TRUE(StatusBarShown());
  EXPECT_TRUE(IsWindowVisible(StatusBar));
  EXPECT_FALSE(vt::MenuGrayed(IDM_STATUSBAR));
  EXPECT_EQ(WindowHeight(app.main()), height);
}

// Hiding the bar shrinks the window, not the edit area. The full path then moves to the caption,
// where with the bar shown only the file name appears (compare the drop test).
TEST(Shell, StatusBarCommandKeepsTheEditAreaAndMovesThePathToTheCaption) {
  InProcessVorna app;
  std::string path = app.folder().File("shown.txt");
  vt::WriteBytes(path, "x");
  Drop(app, {path});
  int height = WindowHeight(app.main());
  int editHeight = ClientHeight(EditView);
  RECT bar;
  GetClientRect(StatusBar, &bar);

  RunCommand(IDM_STATUSBAR);
  EXPECT_FALSE(Settings.StatusBarSetting);
  EXPECT_FALSE(IsWindowVisible(StatusBar));
  EXPECT_FALSE(vt::MenuChecked(IDM_STATUSBAR));
  EXPECT_EQ(WindowHeight(app.main()), height - bar.bottom);
  EXPECT_EQ(ClientHeight(EditView), editHeight);
  EXPECT_EQ(vt::WindowText(app.main()), "Vorna - " + path);

  RunCommand(IDM_STATUSBAR);
  EXPECT_TRUE(IsWindowVisible(StatusBar));
  EXPECT_EQ(WindowHeight(app.main()), height);
  EXPECT_EQ(ClientHeight(EditView), editHeight);
  // Queued messages run before the status parts are read back.
  app.Pump();
  EXPECT_EQ(vt::StatusText(0), path);
  EXPECT_EQ(vt::StatusText(1), "1:1");
}

// Typing marks the view modified, so WM_CLOSE asks. Cancelling leaves the window open, sets the
// quiet flag and clears the closing flag, with exactly one box answered and none stray.
TEST(Shell, CancelledCloseQuestionIsQuietForHalfASecond) {
  InProcessVorna app;
  SendMessageA(EditView, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("typed"));
  vt::ScriptRun run = vt::RunWithDialogs([&] { SendMessageA(app.main(), WM_CLOSE, 0, 0); },
                                         {[](HWND box) { vt::ClickButton(box, IDCANCEL); }});
  EXPECT_EQ(run.handled, 1);
  EXPECT_EQ(run.strays, 0);
  ASSERT_TRUE(IsWindow(app.main()));
  EXPECT_TRUE(ClosePromptQuiet);
  EXPECT_FALSE(ClosingFlag);

  // The quiet time ends with the timer: the next request asks again.
  SendMessageA(app.main(), WM_TIMER, CLOSE_PROMPT_TIMER, 0);
  EXPECT_FALSE(ClosePromptQuiet);
  run = vt::RunWithDialogs([&] { SendMessageA(app.main(), WM_CLOSE, 0, 0); },
                           {[](HWND box) { vt::ClickButton(box, IDCANCEL); }});
  EXPECT_EQ(run.handled, 1);
  EXPECT_EQ(run.strays, 0);
  ASSERT_TRUE(IsWindow(app.main()));

  // Within the quiet time a second request closes without a question and without saving.
  SendMessageA(app.main(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(app.main()));
  EXPECT_EQ(vt::FindDialog(GetCurrentProcessId()), nullptr);
}

// Minimising hides the window instead of iconising it. A mouse move over the tray icon leaves it
// hidden, and only the button release shows it again.
TEST(Shell, MinimiseHidesInTheTrayAndAClickBringsItBack) {
  InProcessVorna app;
  SendMessageA(app.main(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_FALSE(IsWindowVisible(app.main()));
  EXPECT_FALSE(IsIconic(app.main()));
  SendMessageA(app.main(), UM_TRAYNOTIFY, ID_TRAYICON, WM_MOUSEMOVE);
  EXPECT_FALSE(IsWindowVisible(app.main()));
  SendMessageA(app.main(), UM_TRAYNOTIFY, ID_TRAYICON, WM_LBUTTONUP);
  EXPECT_TRUE(IsWindowVisible(app.main()));
}

// RunCommand is called with no answering thread, so any question would block the test. New must
// discard the typed text directly, clear the modified flag, path and status text, and go back to
// PC format.
TEST(Shell, NewDiscardsWithoutAQuestion) {
  InProcessVorna app;
  std::string path = app.folder().File("unix.txt");
  vt::WriteBytes(path, "a\nb\n");
  Drop(app, {path});
  SendMessageA(EditView, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("typed"));
  RunCommand(IDM_NEW);
  EXPECT_EQ(ViewText(), "");
  EXPECT_FALSE(SendMessageA(EditView, EM_GETMODIFY, 0, 0));
  EXPECT_EQ(DocumentPath[0], 0);
  EXPECT_TRUE(vt::MenuChecked(IDM_FORMAT_PC));
  EXPECT_EQ(vt::WindowText(app.main()), "Vorna v1.7");
  EXPECT_EQ(vt::StatusText(0), "");
}

// Only the start of caption and text is compared, so whatever follows may vary.
TEST(Shell, AboutBoxShowsTheDescription) {
  InProcessVorna app;
  std::string caption, text;
  vt::ScriptRun run = vt::RunScript(IDM_ABOUT, {vt::ReadBox(&caption, &text)});
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(caption.compare(0, 10, "Vorna v1.7"), 0) << caption;
  EXPECT_EQ(text.compare(0, 22, "Small Text File Viewer"), 0) << text;
}

// The double-click carries no coordinates, so the cursor is placed first: 10 pixels from the bar's
// left asks for Open, and 10 from its right asks for Go To. The posted command is removed with
// PM_REMOVE so that it never runs.
TEST(Shell, StatusBarDoubleClicksAskForAFileOrALine) {
  InProcessVorna app;
  RECT bar;
  GetWindowRect(StatusBar, &bar);
  struct Case {
    int x;
    WPARAM command;
  } cases[] = {{bar.left + 10, IDM_OPEN}, {bar.right - 10, IDM_GOTOLINE}};
  for (const Case& c : cases) {
    SetCursorPos(c.x, (bar.top + bar.bottom) / 2);
    SendMessageA(StatusBar, WM_LBUTTONDBLCLK, 0, 0);
    MSG posted;
    ASSERT_TRUE(PeekMessageA(&posted, app.main(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(posted.wParam, c.command);
  }
}

// Open keeps the file name as the document title. Save As writes the text unchanged and makes the
// target the document path and caption.
TEST(Shell, OpenAndSaveAsDialogs) {
  InProcessVorna app;
  std::string source = app.folder().File("chosen.txt");
  vt::WriteBytes(source, "from the dialog\r\n");
  vt::ScriptRun run = vt::RunScript(IDM_OPEN, {vt::ChooseFile(source)});
  EXPECT_EQ(run.handled, 1);
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(ViewText(), "from the dialog\r\n");
  EXPECT_STREQ(Settings.DocumentTitle, "chosen.txt");

  std::string target = app.folder().File("copy.txt");
  run = vt::RunScript(IDM_SAVEAS, {vt::ChooseFile(target)});
  EXPECT_EQ(run.handled, 1);
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(vt::ReadBytes(target), "from the dialog\r\n");
  EXPECT_STREQ(DocumentPath, target.c_str());
  EXPECT_EQ(vt::WindowText(app.main()), "Vorna - copy.txt");
}

namespace {

// Makes the working buffers unable to grow past their present size, as when memory runs out.
struct BuffersCannotGrow {
  // Setting each limit to the present capacity makes any growth fail. The destructor lifts the
  // limit again even when an ASSERT ends the test early, so later tests are not affected.
  BuffersCannotGrow() {
    TextBufferStore.limit = TextBufferStore.capacity;
    WorkBufferStore.limit = WorkBufferStore.capacity;
  }
  ~BuffersCannotGrow() { TextBufferStore.limit = WorkBufferStore.limit = INT32_MAX; }
};

// Runs a command and answers the message box it shows with OK; returns the box's text.
std::string RunAndAnswer(UINT command) {
  // A null caption makes ReadBox skip reading it.
  std::string text;
  vt::ScriptRun run = vt::RunScript(command, {vt::ReadBox(nullptr, &text)});
  EXPECT_EQ(run.strays, 0);
  return text;
}

}  // namespace

TEST(Shell, WordWrapWithoutMemoryKeepsTheViewAndItsText) {
  InProcessVorna app;
  std::string text;
  for (int i = 0; i < 400; ++i) text += "line " + std::to_string(i) + std::string(90, 'w') + "\r\n";
  SetWindowTextA(EditView, text.c_str());
  SendMessageA(EditView, EM_SETMODIFY, TRUE, 0);
  // A selection over lines 120 to 122, with line 100 at the top.
  DWORD start = static_cast<DWORD>(SendMessageA(EditView, EM_LINEINDEX, 120, 0)) + 3;
  DWORD end = static_cast<DWORD>(SendMessageA(EditView, EM_LINEINDEX, 122, 0)) + 7;
  SendMessageA(EditView, EM_SETSEL, start, end);
  SendMessageA(EditView, EM_LINESCROLL, 0, 100 - SendMessageA(EditView, EM_GETFIRSTVISIBLELINE, 0, 0));
  ASSERT_EQ(SendMessageA(EditView, EM_GETFIRSTVISIBLELINE, 0, 0), 100);
  HWND before = EditView;
  BuffersCannotGrow cannotGrow;
  EXPECT_EQ(RunAndAnswer(IDM_WORDWRAP), "Memory Error");
  EXPECT_EQ(SendMessageA(EditView, EM_GETFIRSTVISIBLELINE, 0, 0), 100);
  DWORD selStart = 0, selEnd = 0;
  GetEditSelection(EditView, &selStart, &selEnd);
  EXPECT_EQ(selStart, start);
  EXPECT_EQ(selEnd, end);
  EXPECT_EQ(EditView, before);
  EXPECT_TRUE(IsWindow(before));
  EXPECT_FALSE(EditWrapping());
  EXPECT_EQ(Settings.WordWrapSetting, 0);
  EXPECT_FALSE(vt::MenuChecked(IDM_WORDWRAP));
  EXPECT_EQ(ViewText(), text);
  EXPECT_TRUE(SendMessageA(EditView, EM_GETMODIFY, 0, 0));
}

// The 60000 inserted bytes make saving need more than the present buffers. A failed save must
// leave the file's bytes as they were and the view still modified.
TEST(Shell, SaveWithoutMemoryLeavesTheFileAsItWas) {
  InProcessVorna app;
  std::string path = app.folder().File("precious.txt");
  vt::WriteBytes(path, "precious\n");
  Drop(app, {path});
  std::string big(60000, 'b');
  SendMessageA(EditView, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(big.c_str()));
  BuffersCannotGrow cannotGrow;
  EXPECT_EQ(RunAndAnswer(IDM_SAVE), "Memory Error");
  EXPECT_EQ(vt::ReadBytes(path), "precious\n");
  EXPECT_TRUE(SendMessageA(EditView, EM_GETMODIFY, 0, 0));
}

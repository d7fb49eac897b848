// Long commands show that they are working, with the main window hosted in-process: while a
// large file loads, while a whole-text tool runs and while a failed load reports its failure, the
// cursor over the window is the wait cursor and the status bar says what is going on (also while
// a large text is saved); afterwards both are back as they were.
//
// The window's thread is busy while the text goes into the edit view and handles no message
// sent from elsewhere, so the state is read in a hook on that thread at the moment the large
// text reaches the view (WM_SETTEXT) or is taken out of it (WM_GETTEXT); a failure message box
// is read from the dialog thread.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "resources/resource.h"
#include "settings/settings_state.h"
#include "support/in_process.h"
#include "view/edit_view.h"
#include "view/status_bar.h"

using vt::InProcessVorna;
using vt::StatusText;

namespace {

// Large enough for the note (more than 1 MB), small enough to load quickly.
std::string LargeText() {
  std::string line = "a line of a large text that takes a while to show\r\n";
  std::string text;
  while (text.size() <= (3u << 19)) text += line;
  return text;
}

HCURSOR ShownCursor() {
  CURSORINFO info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  return GetCursorInfo(&info) ? info.hCursor : nullptr;
}

HCURSOR Wait() { return LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)); }
HCURSOR Beam() { return LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_IBEAM)); }

// What the hook saw when a large text went into the view or was taken out of it.
struct Seen {
  bool seen = false;
  std::string status;
  HCURSOR cursor = nullptr;
};
Seen SeenInView;
size_t WatchedLength = 1u << 20;  // texts longer than this are watched
HHOOK Hook;

LRESULT CALLBACK WatchView(int code, WPARAM wParam, LPARAM lParam) {
  const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  bool textIn = sent->message == WM_SETTEXT && sent->lParam &&
                std::strlen(reinterpret_cast<const char*>(sent->lParam)) > WatchedLength;
  bool textOut = sent->message == WM_GETTEXT && sent->wParam > WatchedLength;
  if (code == HC_ACTION && sent->hwnd == EditView && !SeenInView.seen && (textIn || textOut)) {
    SeenInView.seen = true;
    SeenInView.status = StatusText(0);
    SeenInView.cursor = ShownCursor();
  }
  return CallNextHookEx(Hook, code, wParam, lParam);
}

class Busy : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Settings.StatusBarShown);  // a first run shows the status bar
    // The pointer over the edit view: it shows the text cursor there.
    RECT view;
    GetWindowRect(EditView, &view);
    SetCursorPos(view.left + 20, view.top + 20);
    ASSERT_TRUE(vt::WaitFor([&] {
      app.Pump();
      return ShownCursor() == Beam();
    })) << "the edit view's cursor never showed";
    SeenInView = Seen();
    WatchedLength = 1u << 20;
    Hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchView, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(Hook);
  }
  void TearDown() override { UnhookWindowsHookEx(Hook); }

  void Drop(const std::string& path) {
    SendMessageA(app.main(), WM_DROPFILES, reinterpret_cast<WPARAM>(vt::MakeDrop({path})), 0);
    app.Pump();
  }

  InProcessVorna app;
};

TEST_F(Busy, LoadingLargeFileShowsWaitCursorAndNoteUntilShown) {
  std::string path = app.folder().File("large.txt");
  vt::WriteBytes(path, LargeText());
  Drop(path);
  ASSERT_TRUE(SeenInView.seen);
  EXPECT_EQ(SeenInView.status, "Loading large.txt ...");
  EXPECT_EQ(SeenInView.cursor, Wait());
  EXPECT_EQ(StatusText(0), path);
  EXPECT_EQ(ShownCursor(), Beam());
}

// A file of 1 MB or less: the wait cursor, but no note.
TEST_F(Busy, LoadingSmallFileShowsOnlyWaitCursor) {
  std::string path = app.folder().File("small.txt");
  vt::WriteBytes(path, std::string(1u << 20, 'x'));
  WatchedLength = 1000;
  std::string before = StatusText(0);
  Drop(path);
  ASSERT_TRUE(SeenInView.seen);
  EXPECT_EQ(SeenInView.status, before);
  EXPECT_EQ(SeenInView.cursor, Wait());
  EXPECT_EQ(StatusText(0), path);
}

TEST_F(Busy, SavingLargeTextShowsWaitCursorAndNote) {
  std::string path = app.folder().File("saved.txt");
  vt::WriteBytes(path, LargeText());
  Drop(path);
  SendMessageA(EditView, EM_SETMODIFY, TRUE, 0);
  SeenInView = Seen();
  SendMessageA(app.main(), WM_COMMAND, IDM_SAVE, 0);
  ASSERT_TRUE(SeenInView.seen);
  EXPECT_EQ(SeenInView.status, "Saving saved.txt ...");
  EXPECT_EQ(SeenInView.cursor, Wait());
  EXPECT_EQ(StatusText(0), path);
  EXPECT_EQ(ShownCursor(), Beam());
  EXPECT_FALSE(vt::Modified());
}

TEST_F(Busy, ToolShowsWaitCursorAndNoteThenTheTextOfBefore) {
  vt::SetView(LargeText(), 0, 0);
  std::string before = StatusText(0);
  app.Pump();
  SeenInView = Seen();  // not the text put in here
  SendMessageA(app.main(), WM_COMMAND, IDM_ROT13, 0);
  ASSERT_TRUE(SeenInView.seen);
  EXPECT_EQ(SeenInView.status, "Working ...");
  EXPECT_EQ(SeenInView.cursor, Wait());
  EXPECT_EQ(StatusText(0), before);
  EXPECT_EQ(ShownCursor(), Beam());
}

// A large file another program holds: the load fails with a message; while it is shown the
// window still says it is loading, and the wait cursor shows over the edit view, also when the
// pointer moves onto it; afterwards both are back.
TEST_F(Busy, FailedLoadShowsWaitCursorAndNoteUntilItsMessageCloses) {
  std::string path = app.folder().File("held.txt");
  vt::WriteBytes(path, LargeText());
  HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::string before = StatusText(0);
  std::string status, message;
  HCURSOR overView = nullptr;
  vt::ScriptRun run = vt::RunWithDialogs([&] { Drop(path); },
                                         {[&](HWND box) {
                                           message = vt::MessageBoxText(box);
                                           status = StatusText(0);
                                           RECT view;
                                           GetWindowRect(EditView, &view);
                                           SetCursorPos(view.left + 5, view.top + 5);
                                           vt::WaitFor([&] { return ShownCursor() == Wait(); }, 3000);
                                           overView = ShownCursor();
                                           vt::ClickButton(box, IDOK);
                                         }});
  CloseHandle(held);
  EXPECT_EQ(run.handled, 1);
  EXPECT_EQ(run.strays, 0);
  EXPECT_NE(message.find("Could not open file"), std::string::npos) << message;
  EXPECT_EQ(status, "Loading held.txt ...");
  EXPECT_EQ(overView, Wait());
  EXPECT_EQ(StatusText(0), before);
  EXPECT_EQ(ShownCursor(), Beam());
}

}  // namespace

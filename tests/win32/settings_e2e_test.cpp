// vorna.ini with the real program: created beside vorna.exe, the window state and position
// carried over a restart, a placement request against a saved position, ExitOnStartup.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "resources/resource.h"
#include "support/vorna_driver.h"

using vt::TempFolder;
using vt::VornaProcess;

namespace {

// The value of a key as GetPrivateProfileStringA reads it, or "(absent)".
std::string IniValue(const std::string& file, const char* section, const char* key) {
  // A value longer than 511 characters comes back cut to fit the 512-byte buffer.
  char value[512];
  GetPrivateProfileStringA(section, key, "(absent)", value, sizeof value, file.c_str());
  return value;
}

RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// The test takes a view without a horizontal scroll bar to be wrapping.
bool Wraps(HWND edit) { return (GetWindowLongA(edit, GWL_STYLE) & WS_HSCROLL) == 0; }

bool StatusBarVisible(HWND main) { return IsWindowVisible(GetDlgItem(main, 402)) != FALSE; }

// WM_CLOSE is posted, not sent, so the call returns at once; the wait then gives the process's
// exit code.
DWORD CloseAndWait(VornaProcess& p) {
  PostMessageA(p.main(), WM_CLOSE, 0, 0);
  return p.WaitForExit();
}

}  // namespace

TEST(SettingsE2E, WindowStateAndPositionSurviveARestart) {
  TempFolder folder;
  std::string ini = folder.File("vorna.ini");
  {
    VornaProcess p(folder.path(), "");
    ASSERT_TRUE(p.WaitForMainWindow());
    // Right after the first start, the file already holds the USERDEFINED keys, but no SETTINGS
    // values yet.
    EXPECT_EQ(IniValue(ini, "USERDEFINED", "ExitOnStartup"), "0");  // the first run's file
    EXPECT_EQ(IniValue(ini, "SETTINGS", "CRB"), "(absent)");
    EXPECT_TRUE(StatusBarVisible(p.main()));
    p.Send(IDM_STATUSBAR);
    p.Send(IDM_WORDWRAP);
    EXPECT_EQ(IniValue(ini, "USERDEFINED", "Statusbar"), "0");  // written at once
    EXPECT_EQ(IniValue(ini, "USERDEFINED", "WordBreak"), "1");
    // A window 700 by 500 placed at 150,120 has its right edge at 850 and its bottom at 620.
    SetWindowPos(p.main(), nullptr, 150, 120, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(p.Sync());
    EXPECT_EQ(CloseAndWait(p), 0u);
  }
  // The first four five-digit fields are left, top, right and bottom: 00150, 00120, 00850 and
  // 00620. The rest of the value is not checked.
  EXPECT_EQ(IniValue(ini, "SETTINGS", "WPOS").substr(0, 20), "00150001200085000620");
  {
    VornaProcess p(folder.path(), "");
    ASSERT_TRUE(p.WaitForMainWindow());
    ASSERT_TRUE(p.Sync());
    RECT r = WindowRect(p.main());
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 120);
    EXPECT_EQ(r.right, 850);
    EXPECT_EQ(r.bottom, 620);
    EXPECT_FALSE(StatusBarVisible(p.main()));
    EXPECT_TRUE(Wraps(p.edit()));
    // Turning wrapping off must not bring the bar back, since Statusbar was saved as 0.
    p.Send(IDM_WORDWRAP);  // unwrapped, the bar stays off: its own setting is off
    EXPECT_FALSE(Wraps(p.edit()));
    EXPECT_FALSE(StatusBarVisible(p.main()));
    EXPECT_EQ(CloseAndWait(p), 0u);
  }
  EXPECT_EQ(IniValue(ini, "USERDEFINED", "WordBreak"), "0");
  EXPECT_EQ(IniValue(ini, "USERDEFINED", "Statusbar"), "0");
}

TEST(SettingsE2E, PlacementRequestIsNotMovedByASavedPosition) {
  TempFolder folder;
  std::string ini = folder.File("vorna.ini");
  vt::WriteBytes(ini, "[USERDEFINED]\r\nStatusbar=1\r\n[SETTINGS]\r\n"
                      "WPOS=003000030001000009000000000000000000000000000000000000000000\r\n");
  // The request WP:10:20:810:620 asks for a window 800 by 600. The test checks that size, and the
  // position the window gets, against the WPOS saved in the file.
  VornaProcess p(folder.path(), "WP:10:20:810:620");
  ASSERT_TRUE(p.WaitForMainWindow());
  ASSERT_TRUE(p.Sync());
  RECT r = WindowRect(p.main());
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 60);
  EXPECT_EQ(r.right - r.left, 800);
  EXPECT_EQ(r.bottom - r.top, 600);
  EXPECT_EQ(CloseAndWait(p), 0u);
  // The saved fields follow the window: left 50, top 60, right 50 + 800 = 850, bottom 60 + 600 =
  // 660.
  EXPECT_EQ(IniValue(ini, "SETTINGS", "WPOS").substr(0, 20), "00050000600085000660");
}

TEST(SettingsE2E, ExitOnStartupEndsAtOnceWithCodeZeroAndWritesNothing) {
  TempFolder folder;
  std::string ini = folder.File("vorna.ini");
  const std::string text = "[USERDEFINED]\r\nExitOnStartup=1\r\nAppF1=\r\n";
  vt::WriteBytes(ini, text);
  VornaProcess p(folder.path(), "");
  // The process ends with exit code zero and never shows a main window.
  EXPECT_EQ(p.WaitForExit(), 0u);
  EXPECT_EQ(p.main(), nullptr);
  // The file stays byte for byte, even its empty AppF1 entry.
  EXPECT_EQ(vt::ReadBytes(ini), text);
}

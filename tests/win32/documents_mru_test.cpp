// The MR&ULists menu with the main window hosted in this process: the system's recent lists read
// from registry values that the tests put into the test prefix, and the systems that show it.
//
// Which system the program runs on is fixed when a process starts. The tests of the groups
// OnSystem and OnXp therefore run in a copy of this program that Wine reports as another
// Windows version (a per-program setting of the prefix); the tests of the group MRULists start
// those copies and read their results. Run directly, the groups OnSystem and OnXp skip.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "resources/resource.h"
#include "settings/settings_state.h"
#include "view/document_state.h"
#include "view/window_state.h"
#include "support/in_process.h"
#include "support/vorna_driver.h"

using vt::TempFolder;

namespace {

// Set in a copy of this program: the Windows version it was started as.
const char SYSTEM_VARIABLE[] = "VORNA_TEST_SYSTEM";

std::string ChildSystem() {
  char value[32] = "";
  DWORD n = GetEnvironmentVariableA(SYSTEM_VARIABLE, value, sizeof value);
  return n > 0 && n < sizeof value ? value : "";
}

const char APP_DEFAULTS[] = "Software\\Wine\\AppDefaults\\";
const char LISTS_KEY[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU";

// Runs the tests matching `filter` in a copy of this program that the prefix reports as
// `version`; true when they ran and passed. output receives what the copy printed.
bool RunAsSystem(const std::string& version, const std::string& filter, std::string& output) {
  TempFolder folder;
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof self);
  std::string exeName = "vorna_mru_" + version + ".exe";
  std::string copy = folder.File(exeName);
  if (!CopyFileA(self, copy.c_str(), FALSE)) {
    output = "cannot copy the test program";
    return false;
  }
  std::string versionKey = APP_DEFAULTS + exeName;
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, versionKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    output = "cannot set the Windows version";
    return false;
  }
  RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version.c_str()),
                 static_cast<DWORD>(version.size() + 1));
  RegCloseKey(key);

  std::string log = folder.File("output.txt");
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE out = CreateFileA(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = out;
  std::string commandLine = "\"" + copy + "\" --gtest_filter=" + filter;
  PROCESS_INFORMATION process = {};
  SetEnvironmentVariableA(SYSTEM_VARIABLE, version.c_str());
  BOOL started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, folder.path().c_str(),
                                &startup, &process);
  SetEnvironmentVariableA(SYSTEM_VARIABLE, nullptr);
  CloseHandle(out);
  DWORD code = 1;
  if (started) {
    if (WaitForSingleObject(process.hProcess, 180000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  RegDeleteKeyA(HKEY_CURRENT_USER, versionKey.c_str());
  output = vt::ReadBytes(log);
  // A filter that matches nothing passes too: some test must have run, none skipped.
  return started && code == 0 && output.find("[  PASSED  ] ") != std::string::npos &&
         output.find("[  SKIPPED ] ") == std::string::npos;
}

// Every key, value and time of last write below a registry key, as text.
void Snapshot(HKEY parent, const std::string& name, std::string& text) {
  HKEY key;
  if (RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    text += "[" + name + "] absent\n";
    return;
  }
  FILETIME written = {};
  RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   &written);
  text += "[" + name + "] " + std::to_string(written.dwHighDateTime) + ":" + std::to_string(written.dwLowDateTime) + "\n";
  for (DWORD i = 0;; ++i) {
    char valueName[512];
    BYTE data[2048];
    DWORD nameSize = sizeof valueName, dataSize = sizeof data, type = 0;
    if (RegEnumValueA(key, i, valueName, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
    text += std::string(valueName) + "(" + std::to_string(type) + ")=" +
            std::string(reinterpret_cast<char*>(data), dataSize) + "\n";
  }
  std::vector<std::string> subKeys;
  for (DWORD i = 0;; ++i) {
    char subName[512];
    DWORD size = sizeof subName;
    if (RegEnumKeyExA(key, i, subName, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    subKeys.push_back(subName);
  }
  RegCloseKey(key);
  for (const std::string& sub : subKeys) Snapshot(parent, name + "\\" + sub, text);
}

std::string RegistrySnapshot() {
  std::string text;
  Snapshot(HKEY_CURRENT_USER, LISTS_KEY, text);
  return text;
}

// Opening the menu as the system does: WM_INITMENUPOPUP for MRUListsMenu.
void OpenListsMenu() {
  SendMessageA(MainWindow, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(MRUListsMenu), MAKELPARAM(4, FALSE));
}

// The items of a menu: "-" for a separator, the text of a popup item (with " (grey)" when it
// is greyed), "<id> <text>" for a command.
std::vector<std::string> Items(HMENU menu) {
  std::vector<std::string> items;
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
    char text[400] = "";
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
    GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (info.fType & MFT_SEPARATOR)
      items.push_back("-");
    else if (info.hSubMenu)
      items.push_back(std::string(text) + ((info.fState & MFS_GRAYED) ? " (grey)" : ""));
    else
      items.push_back(std::to_string(info.wID) + " " + text);
  }
  return items;
}

// The shown popup menu window of this process, if any.
HWND OpenPopupMenu() {
  for (HWND window = FindWindowExA(nullptr, nullptr, "#32768", nullptr); window;
       window = FindWindowExA(nullptr, window, "#32768", nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window)) return window;
  }
  return nullptr;
}

bool MenuShown() {
  char text[64] = "";
  GetMenuStringA(MainMenu, 4, text, sizeof text, MF_BYPOSITION);
  return std::string(text) == "MR&ULists";
}

// The main window hosted with a vorna.ini holding these lines of "USERDEFINED".
class Hosted : public vt::InProcessVorna {
 public:
  explicit Hosted(const std::string& userDefined)
      : InProcessVorna("", nullptr, [userDefined](const TempFolder& folder) {
          vt::WriteBytes(folder.File("vorna.ini"), "[USERDEFINED]\r\n" + userDefined);
        }) {}
  std::string IniValue(const char* section, const char* key) const {
    char value[300] = "";
    GetPrivateProfileStringA(section, key, "(absent)", value, sizeof value, folder().File("vorna.ini").c_str());
    return value;
  }
};

// ---- In a copy of this program reported as another system ----

TEST(OnSystem, MenuShownOnlyOnMe2000XpAnd2003) {
  const std::string system = ChildSystem();
  if (system.empty()) GTEST_SKIP() << "runs in a copy of this program (see MRULists)";
  const std::map<std::string, bool> shown = {{"win95", false}, {"win98", false}, {"nt40", false},
                                             {"winme", true},  {"win2k", true},  {"winxp", true},
                                             {"win2003", true}, {"vista", false}, {"win7", false}};
  ASSERT_EQ(shown.count(system), 1u) << system;
  Hosted app("");  // the default lists "Txt;Htm;Html;Ini"
  // The program sees the system it was started as.
  const std::map<std::string, bool> probe = {{"win95", OsWin9x && !OsWin98}, {"win98", OsWin98},
                                             {"nt40", OsNT4},   {"winme", OsWinME},
                                             {"win2k", OsWin2000Plus && !OsVistaPlus},
                                             {"winxp", OsWin2000Plus && !OsVistaPlus},
                                             {"win2003", OsWin2000Plus && !OsVistaPlus},
                                             {"vista", OsVistaPlus}, {"win7", OsVistaPlus}};
  EXPECT_TRUE(probe.at(system));
  EXPECT_EQ(MenuShown(), shown.at(system));
  EXPECT_EQ(Settings.MRUListsEnabled, shown.at(system));
}

class OnXp : public ::testing::Test {
 protected:
  void SetUp() override {
    if (ChildSystem() != "winxp") GTEST_SKIP() << "runs in a copy of this program (see MRULists)";
  }
  void TearDown() override {
    for (const std::string& name : lists_) RegDeleteKeyA(HKEY_CURRENT_USER, (std::string(LISTS_KEY) + "\\" + name).c_str());
  }

  // The list `name` with these values (the key is made anew).
  void SetList(const std::string& name, const std::map<std::string, std::string>& values) {
    std::string path = std::string(LISTS_KEY) + "\\" + name;
    RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    for (const auto& value : values)
      RegSetValueExA(key, value.first.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.second.c_str()),
                     static_cast<DWORD>(value.second.size() + 1));
    RegCloseKey(key);
    lists_.push_back(name);
  }

  std::vector<std::string> lists_;
};

TEST_F(OnXp, ListsInTheirOrderWithGreyedListsAndSkippedValues) {
  const std::string fits(259, 'f');  // 260 bytes with its terminator
  SetList("vtTxt", {{"MRUList", "dbcfea"},
                    {"a", "C:\\one.txt"},
                    {"b", ""},
                    {"c", std::string(260, 'c')},  // one byte too long
                    {"d", "C:\\docs\\four.txt"},
                    {"f", fits}});
  SetList("vtHtm", {{"MRUList", ""}, {"a", "C:\\a.htm"}});
  SetList("vtNoOrder", {{"a", "C:\\a.ini"}});
  Hosted app("MRULists=vtTxt;vtHtm;vtMissing;vtNoOrder\r\n");
  ASSERT_TRUE(MenuShown());

  // Before the first opening the menu holds its placeholder, which opens nothing.
  EXPECT_EQ(Items(MRUListsMenu), std::vector<std::string>{"50000 (empty)"});
  SendMessageA(MainWindow, WM_COMMAND, IDM_MRU_FIRST, 0);
  app.Pump();
  EXPECT_STREQ(DocumentPath, "");

  OpenListsMenu();
  EXPECT_EQ(Items(MRUListsMenu), (std::vector<std::string>{"vtTxt", "-", "vtHtm (grey)", "-", "vtMissing (grey)", "-",
                                                          "vtNoOrder (grey)"}));
  EXPECT_EQ(GetSubMenu(MRUListsMenu, 0), MRUSubMenus[0]);
  EXPECT_EQ(GetSubMenu(MRUListsMenu, 2), MRUSubMenus[1]);
  EXPECT_EQ(Items(MRUSubMenus[0]), (std::vector<std::string>{"50000 C:\\docs\\four.txt", "50001 " + fits,
                                                             "50002 C:\\one.txt"}));
  for (int i = 1; i < 4; ++i) EXPECT_EQ(GetMenuItemCount(MRUSubMenus[i]), 0) << i;
}

TEST_F(OnXp, AtMost26EntriesAnd32ListsWithNamesOf64Characters) {
  std::map<std::string, std::string> many;
  std::string order = "abcdefghijklmnopqrstuvwxyz0123";
  std::vector<std::string> expected;
  for (size_t i = 0; i < order.size(); ++i) {
    std::string path = "C:\\many\\" + std::to_string(i) + ".txt";
    many[std::string(1, order[i])] = path;
    if (i < 26) expected.push_back(std::to_string(50000 + i) + " " + path);
  }
  many["MRUList"] = order;
  SetList("vtMany", many);
  const std::string longName(70, 'n');
  SetList(longName.substr(0, 64), {{"MRUList", "a"}, {"a", "C:\\long.txt"}});
  std::string lists = "vtMany;";
  for (int i = 1; i < 31; ++i) lists += "v" + std::to_string(i) + ";";
  lists += longName + ";vtTxt";  // list 32, its name cut; a 33rd is not shown
  SetList("vtTxt", {{"MRUList", "a"}, {"a", "C:\\a.txt"}});
  Hosted app("MRULists=" + lists + "\r\n");

  OpenListsMenu();
  std::vector<std::string> items = Items(MRUListsMenu);
  ASSERT_EQ(items.size(), 63u);  // 32 lists and the separators between them
  EXPECT_EQ(items[0], "vtMany");
  EXPECT_EQ(items[2], "v1 (grey)");
  EXPECT_EQ(items[62], longName.substr(0, 64));
  EXPECT_EQ(Items(MRUSubMenus[0]), expected);
  EXPECT_EQ(Items(MRUSubMenus[31]), std::vector<std::string>{"50806 C:\\long.txt"});
}

TEST_F(OnXp, RefilledOnEachOpeningAndAnEntryOpensAndJoinsTheRecentFiles) {
  TempFolder docs;
  const std::string one = docs.File("one.txt"), two = docs.File("two.txt"), three = docs.File("three.txt");
  vt::WriteBytes(one, "first\nfile\n");
  vt::WriteBytes(two, "second");
  vt::WriteBytes(three, "third");
  SetList("vtTxt", {{"MRUList", "ba"}, {"a", one}, {"b", two}});
  Hosted app("MRULists=vtTxt;vtIni\r\n");

  OpenListsMenu();
  EXPECT_EQ(Items(MRUSubMenus[0]), (std::vector<std::string>{"50000 " + two, "50001 " + one}));

  // What the registry says at each opening, nothing kept from before.
  SetList("vtTxt", {{"MRUList", "cab"}, {"a", one}, {"b", two}, {"c", three}});
  SetList("vtIni", {{"MRUList", "a"}, {"a", three}});
  OpenListsMenu();
  EXPECT_EQ(Items(MRUListsMenu), (std::vector<std::string>{"vtTxt", "-", "vtIni"}));
  EXPECT_EQ(Items(MRUSubMenus[0]), (std::vector<std::string>{"50000 " + three, "50001 " + one, "50002 " + two}));
  EXPECT_EQ(Items(MRUSubMenus[1]), std::vector<std::string>{"50026 " + three});
  SetList("vtIni", {{"MRUList", ""}});
  OpenListsMenu();
  EXPECT_EQ(Items(MRUListsMenu), (std::vector<std::string>{"vtTxt", "-", "vtIni (grey)"}));
  EXPECT_EQ(GetMenuItemCount(MRUSubMenus[1]), 0);

  // Choosing an entry opens its file like any open: it becomes the first recent file.
  const std::string before = RegistrySnapshot();
  SendMessageA(MainWindow, WM_COMMAND, 50001, 0);
  ASSERT_TRUE(vt::WaitFor([] { return std::string(DocumentPath) != ""; }));
  EXPECT_EQ(DocumentPath, one);
  EXPECT_EQ(vt::ViewText(), "first\r\nfile\r\n");
  EXPECT_EQ(Settings.RecentFiles[0], one);
  EXPECT_EQ(app.IniValue("FILES", "LF0"), one);
  OpenListsMenu();
  app.Close();
  // The program only read the lists.
  EXPECT_EQ(RegistrySnapshot(), before);
}

// The menu opened from the menu bar, by its mnemonic, as the user does.
TEST_F(OnXp, OpeningFromTheMenuBarFillsTheMenu) {
  SetList("vtTxt", {{"MRUList", "a"}, {"a", "C:\\a.txt"}});
  Hosted app("MRULists=vtTxt\r\n");
  std::vector<std::string> whileOpen, subMenu;
  std::thread watcher([&] {
    vt::WaitFor([] { return OpenPopupMenu() != nullptr; }, 10000);
    whileOpen = Items(MRUListsMenu);
    subMenu = Items(MRUSubMenus[0]);
    // Escape closes the popup, a second one leaves the menu bar.
    for (int i = 0; i < 2; ++i) {
      if (HWND popup = OpenPopupMenu()) PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
      PostMessageA(MainWindow, WM_KEYDOWN, VK_ESCAPE, 0);
      vt::WaitFor([] { return OpenPopupMenu() == nullptr; }, 2000);
    }
  });
  SendMessageA(MainWindow, WM_SYSCOMMAND, SC_KEYMENU, 'u');
  watcher.join();
  EXPECT_EQ(whileOpen, std::vector<std::string>{"vtTxt"});
  EXPECT_EQ(subMenu, std::vector<std::string>{"50000 C:\\a.txt"});
}

TEST_F(OnXp, EmptySettingShowsNoMenu) {
  Hosted app("MRULists=\r\n");
  EXPECT_FALSE(MenuShown());
  EXPECT_FALSE(Settings.MRUListsEnabled);
}

}  // namespace

// ---- The copies, started from here ----

TEST(MRULists, ShownOnlyOnMe2000XpAnd2003) {
  for (const char* version : {"win95", "win98", "nt40", "winme", "win2k", "winxp", "win2003", "vista", "win7"}) {
    std::string output;
    EXPECT_TRUE(RunAsSystem(version, "OnSystem.*", output)) << version << ":\n" << output;
  }
}

TEST(MRULists, FilledFromTheRegistryOnXp) {
  std::string output;
  EXPECT_TRUE(RunAsSystem("winxp", "OnXp.*", output)) << output;
}

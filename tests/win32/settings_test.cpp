// vorna.ini with the main window hosted in this process: the first run, reading an existing
// file, the writes at exit and after commands, editing the file itself, Set Default Settings,
// files that cannot be written or read, hostile files, and a program folder on a CD-ROM drive.
#include <gtest/gtest.h>

#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/commands.h"
#include "appearance/appearance.h"
#include "documents/open_request.h"
#include "documents/recent_menus.h"
#include "resources/resource.h"
#include "search/search_state.h"
#include "settings/program_defaults.h"
#include "settings/settings_state.h"
#include "view/document_state.h"
#include "view/edit_view.h"
#include "view/status_bar.h"
#include "view/window_state.h"
#include "support/in_process.h"
#include "support/vorna_driver.h"

using vt::TempFolder;
using vt::ViewText;

namespace {

// An INI file as sections of keys in file order.
struct IniSection {
  // The text between the brackets of the header line.
  std::string name;
  // The key and value pairs in file order, with duplicate keys kept.
  std::vector<std::pair<std::string, std::string>> keys;
};

// Lines are split at \n, and a trailing \r is dropped. Empty lines are skipped. A line starting
// with '[' opens a section; a header with no ']' takes the rest of the line as its name. Other
// lines count only if they contain '=' and follow a section, and they are split at the first '=':
// "k=v=w" gives k and "v=w". Key lines before any section, and lines without '=', are dropped.
std::vector<IniSection> ParseIni(const std::string& text) {
  std::vector<IniSection> sections;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '[') {
      sections.push_back({line.substr(1, line.find(']') - 1), {}});
    } else if (!sections.empty() && line.find('=') != std::string::npos) {
      size_t equals = line.find('=');
      sections.back().keys.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
  }
  return sections;
}

std::vector<std::string> SectionNames(const std::vector<IniSection>& ini) {
  std::vector<std::string> names;
  for (const IniSection& s : ini) names.push_back(s.name);
  return names;
}

// Only the first section of a name is found; later sections with the same name are never looked
// at.
const IniSection* FindSection(const std::vector<IniSection>& ini, const std::string& name) {
  for (const IniSection& s : ini)
    if (s.name == name) return &s;
  return nullptr;
}

// The value of a key, or "(absent)".
std::string Value(const std::vector<IniSection>& ini, const std::string& section, const std::string& key) {
  const IniSection* s = FindSection(ini, section);
  if (s)
    for (const auto& k : s->keys)
      if (k.first == key) return k.second;
  return "(absent)";
}

// The buffer starts empty, so a missing item reads as "".
std::string MenuText(UINT id) {
  char text[300] = "";
  GetMenuStringA(MainMenu, id, text, sizeof text, MF_BYCOMMAND);
  return text;
}

// The command is sent, not posted, so its handling, file writes included, is over when this
// returns.
void Command(UINT id) { SendMessageA(MainWindow, WM_COMMAND, id, 0); }

// The main window hosted in this process with a program folder of its own, in which the test
// may put a vorna.ini before the start.
class Hosted : public vt::InProcessVorna {
 public:
  // iniText null: no settings file. programDirectory null: the fresh folder.
  explicit Hosted(const std::string* iniText = nullptr, const char* programDirectory = nullptr,
                  const std::string& commandLine = "")
      : InProcessVorna(commandLine, programDirectory, [iniText](const TempFolder& folder) {
          // The lambda runs with the fresh folder before the window starts, so the program finds
          // the file on its first read.
          if (iniText) vt::WriteBytes(folder.File("vorna.ini"), *iniText);
        }) {}
  std::string ini() const { return folder().File("vorna.ini"); }
  std::vector<IniSection> Ini() const { return ParseIni(vt::ReadBytes(ini())); }
};

// Deletes a key and the keys above it up to (and with) the key named `up` levels higher.
void DeleteKeyChain(const char* key, int up) {
  // Example: with up = 3 and the EditPlus path, the keys command, open, shell and "Editplus 2" are
  // deleted, in that order. The deepest key goes first, since a key with subkeys is not deleted by
  // RegDeleteKeyA.
  std::string name = key;
  for (int i = 0; i <= up; ++i) {
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, name.c_str());
    name = name.substr(0, name.rfind('\\'));
  }
}

// Twelve "%05d" fields.
std::string Packed(std::vector<int> values) {
  // Missing values become zeros and extra ones are dropped, so the result is always 60 characters,
  // the size of a WPOS value.
  values.resize(12);
  std::string text;
  for (int v : values) {
    char field[16];
    std::snprintf(field, sizeof field, "%05d", v);
    text += field;
  }
  return text;
}

// The keys of USERDEFINED in the order a first run writes them; the test compares the whole list.
const char* const USER_DEFINED_ORDER[] = {
    "AppF1",     "AppF2",     "AppF4",    "AppF7F8",       "AppF9",     "AppF10",    "SaveWindowPosition",
    "DefaultFileName", "TextFiles", "MRULists", "indentXML", "ExitOnStartup", "QuoteChar", "WordBreak",
    "Statusbar", "INS01",     "INS02",    "INS03",         "INS04",     "INS05",     "INS06",
    "INS07",     "INS08",     "INS09"};

}  // namespace

TEST(Settings, FirstRunWritesUserDefinedInOrderAndTheOtherSectionsAtExit) {
  Hosted app;
  // A first run writes USERDEFINED at once; the other sections follow only at exit.
  ASSERT_NE(app.main(), nullptr);
  std::vector<IniSection> ini = app.Ini();
  ASSERT_EQ(SectionNames(ini), std::vector<std::string>{"USERDEFINED"});
  std::vector<std::string> keys;
  for (const auto& k : ini[0].keys) keys.push_back(k.first);
  EXPECT_EQ(keys, std::vector<std::string>(std::begin(USER_DEFINED_ORDER), std::end(USER_DEFINED_ORDER)));
  struct {
    const char* key;
    const char* value;
  } const expected[] = {
      {"AppF1", "calc"},          {"AppF2", "cmd"},       {"AppF4", "Rotate13"},   {"AppF7F8", "notepad"},
      {"AppF9", "notepad"},       {"AppF10", "notepad"},  {"SaveWindowPosition", "1"},
      {"DefaultFileName", "info.txt"},                    {"MRULists", "Txt;Htm;Html;Ini"},
      {"indentXML", "2"},         {"ExitOnStartup", "0"}, {"QuoteChar", ">"},      {"WordBreak", "0"},
      {"Statusbar", "1"},         {"INS01", "Insert-String 1"},                    {"INS05", "Line\\r\\nBreak"},
      {"INS09", "Insert-String 9"}};
  // INS05 holds a backslash, 'r', a backslash and 'n' as characters, not a line break.
  for (const auto& e : expected) EXPECT_EQ(Value(ini, "USERDEFINED", e.key), e.value) << e.key;

  // The program runs on those values: status bar shown, menu texts from the settings.
  EXPECT_TRUE(IsWindowVisible(StatusBar));
  EXPECT_TRUE(vt::MenuChecked(IDM_STATUSBAR));
  EXPECT_EQ(MenuText(IDM_INSERT_FIRST), "Insert-String 1\tCtrl+1");
  EXPECT_EQ(MenuText(IDM_INSERT_FIRST + 4), "Line\\r\\nBreak\tCtrl+5");
  EXPECT_EQ(MenuText(IDM_ROT13), "&Rotate13\tF4");
  EXPECT_STREQ(Settings.OpenDirectory, ProgramDirectory);

  // Closing writes the remaining sections after USERDEFINED, in the order checked next.
  app.Close();
  ini = app.Ini();
  EXPECT_EQ(SectionNames(ini),
            (std::vector<std::string>{"USERDEFINED", "SETTINGS", "FILES", "SpecialFont", "DefaultFont"}));
  // CRT is three values followed by fourteen zeros, each ending in a semicolon: seventeen fields
  // in all.
  std::string crt = "6842368;6842368;16777215;";
  for (int i = 0; i < 14; ++i) crt += "0;";
  EXPECT_EQ(Value(ini, "SETTINGS", "CRT"), crt);
  // Sixty characters are twelve five-digit fields, the form Packed builds.
  EXPECT_EQ(Value(ini, "SETTINGS", "WPOS").size(), 60u);
  EXPECT_EQ(Value(ini, "FILES", "OPD"), ProgramDirectory);
  EXPECT_EQ(Value(ini, "SpecialFont", "FileTypes"), "log,nfo,diz,pad");
  EXPECT_NE(Value(ini, "DefaultFont", "FT1"), "(absent)");
  EXPECT_EQ(Value(ini, "USERDEFINED", "FAV01"), "(absent)");
}

TEST(Settings, ProgramDefaultsFindTheAlternativeEditorInTheRegistry) {
  // Registry entries of this test prefix, removed again at the end.
  struct Entry {
    const char* key;
    const char* name;
    const char* value;
  };
  struct Case {
    const char* title;
    std::vector<Entry> entries;
    const char* editor;
  } const cases[] = {
      {"EditPlus command", {{"Software\\Classes\\Editplus 2\\shell\\open\\command", nullptr,
                             "\"C:\\Tools\\EditPlus 2\\EDITPLUS.EXE\" \"%1\""}},
       "\"C:\\Tools\\EditPlus 2\\EDITPLUS.EXE\""},
      {"uedit32 by full path", {{"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\uedit32.exe", nullptr,
                                 "C:\\UE\\Uedit32.exe"}},
       "C:\\UE\\uedit32.exe"},
      {"uedit32 by folder", {{"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\uedit32.exe", "Path",
                              "C:\\UE folder\\"}},
       "\"C:\\UE folder\\uedit32.exe\""},
      {"wordpad", {{"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\wordpad.exe", nullptr,
                    "C:\\Accessories\\wordpad.exe"}},
       "C:\\Accessories\\wordpad.exe"},
      {"EditPlus key without the program", {{"Software\\Classes\\Editplus 2\\shell\\open\\command", nullptr,
                                             "C:\\other.exe"}},
       "notepad"},
  };
  // Each case creates its registry keys, starts the program and checks the editor it found. It
  // then removes the keys of every case, so no case sees what another case left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    for (const Entry& e : c.entries) {
      HKEY key;
      ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, e.key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
                ERROR_SUCCESS);
      // The size passed includes the terminating zero, as REG_SZ data does.
      RegSetValueExA(key, e.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(e.value),
                     static_cast<DWORD>(std::strlen(e.value) + 1));
      RegCloseKey(key);
    }
    {
      Hosted app;
      // The rows show the forms chosen: the EditPlus command up to the quoted program, an App
      // Paths default value with the file name in lower case, and a Path folder with uedit32.exe
      // appended and quoted. A command that does not name EditPlus falls back to notepad.
      EXPECT_STREQ(Settings.AppF7F8, c.editor);
      EXPECT_EQ(Value(app.Ini(), "USERDEFINED", "AppF7F8"), c.editor);
    }
    DeleteKeyChain("Software\\Classes\\Editplus 2\\shell\\open\\command", 3);
    for (const char* name : {"uedit32.exe", "wordpad.exe"})
      DeleteKeyChain((std::string("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + name).c_str(), 0);
  }
  // With every key gone, both lookups report nothing, and the EditPlus one leaves its output
  // empty.
  char out[260];
  EXPECT_FALSE(FindEditPlusPath(out));
  EXPECT_STREQ(out, "");
  EXPECT_FALSE(FindAppPath(out, "uedit32.exe"));
}

TEST(Settings, ExistingFileIsReadAndHidesAMissingStatusBarKey) {
  const std::string text =
      "[USERDEFINED]\r\nAppF1=mycalc /x\r\nAppF4=rotate13\r\nINS02=insert-string 1\r\nINS01=Insert-String 1\r\n"
      "INS03=  a rather long insert string\r\nprogid=Lumen;by us\r\nQuoteChar=|#\r\n"
      "[FILES]\r\nLF0=C:\\a.txt\r\nLF1=c:\\A.TXT\r\nLF4=C:\\b.txt\r\n";
  // The file has no Statusbar key, so the bar starts hidden even though a first run would show it.
  Hosted app(&text);
  ASSERT_NE(app.main(), nullptr);
  EXPECT_FALSE(Settings.StatusBarSetting);
  EXPECT_FALSE(IsWindowVisible(StatusBar));
  EXPECT_FALSE(vt::MenuChecked(IDM_STATUSBAR));
  EXPECT_STREQ(Settings.AppF1, "mycalc /x");
  EXPECT_STREQ(Settings.AppF2, "cmd");  // still empty after reading: the default
  EXPECT_EQ(MenuText(IDM_ROT13), "&Rotate13\tF4");
  // INS02 repeats INS01's text with only the case changed, and its item shows slot 2's default
  // instead.
  EXPECT_EQ(MenuText(IDM_INSERT_FIRST + 1), "Insert-String 2\tCtrl+2");
  // Leading blanks are dropped, and a long text is cut to sixteen characters followed by " ...".
  EXPECT_EQ(MenuText(IDM_INSERT_FIRST + 2), "a rather long in ...\tCtrl+3");
  // Only the first character of QuoteChar is kept.
  EXPECT_EQ(Settings.QuoteChar, '|');
  EXPECT_EQ(vt::WindowText(app.main()), "Lumen v1.7");
  // LF1 differs from LF0 only in case and is dropped, so LF4 moves up to the second place and no
  // third item remains.
  EXPECT_STREQ(Settings.RecentFiles[0], "C:\\a.txt");
  EXPECT_STREQ(Settings.RecentFiles[1], "C:\\b.txt");
  EXPECT_EQ(MenuText(IDM_RECENT_FIRST + 1), "C:\\b.txt");
  EXPECT_EQ(MenuText(IDM_RECENT_FIRST + 2), "");
}

TEST(Settings, ExitOnStartupOneStopsBeforeAnythingIsWritten) {
  struct Case {
    const char* value;
    bool stops;
  } const cases[] = {{"1", true}, {" 1", true}, {"1;later", true}, {"2", false}, {"0", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::string text = std::string("[USERDEFINED]\r\nExitOnStartup=") + c.value + "\r\n";
    Hosted app(&text);
    EXPECT_EQ(app.main() == nullptr, c.stops);
    // Close is called in every case, even when no window was made.
    app.Close();
    if (c.stops) {
      // When the program stops at once, the file stays byte for byte.
      EXPECT_EQ(vt::ReadBytes(app.ini()), text);
    } else {
      EXPECT_EQ(Value(app.Ini(), "USERDEFINED", "ExitOnStartup"), "0");
    }
  }
}

TEST(Settings, WindowPositionIsWrittenOnlyWhenTheWindowMoved) {
  // A WPOS the program would never write itself (a sixth field of 7 and one character more):
  // it stays byte for byte as long as the position is not written again.
  const std::string odd = Packed({100, 100, 900, 700, 0, 7}) + "0";
  std::string text = "[USERDEFINED]\r\nStatusbar=1\r\n[SETTINGS]\r\nWPOS=" + odd + "\r\n";
  {
    // The odd WPOS still places the window, from its first four fields.
    Hosted app(&text);
    RECT r;
    GetWindowRect(app.main(), &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.bottom, 700);
    app.Close();
    EXPECT_EQ(Value(app.Ini(), "SETTINGS", "WPOS"), odd);
  }
  {
    Hosted app(&text);
    // Moving the window to 120,90 with a size of 700 by 500 gives right 820 and bottom 590. The
    // sixth field, 7, is carried over when the position is written again.
    SetWindowPos(app.main(), nullptr, 120, 90, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    app.Close();
    EXPECT_EQ(Value(app.Ini(), "SETTINGS", "WPOS"), Packed({120, 90, 820, 590, 0, 7}));
  }
  {  // SaveWindowPosition 0: never written
    std::string off = "[USERDEFINED]\r\nSaveWindowPosition=0\r\n[SETTINGS]\r\nWPOS=" + odd + "\r\n";
    Hosted app(&off);
    SetWindowPos(app.main(), nullptr, 120, 90, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    app.Close();
    EXPECT_EQ(Value(app.Ini(), "SETTINGS", "WPOS"), odd);
  }
}

TEST(Settings, CommandsWriteTheirKeysAtOnce) {
  Hosted app;
  std::string doc = app.folder().File("doc.txt");
  vt::WriteBytes(doc, "text\r\n");
  // A dropped file enters the recent files, and LF0 is written at once.
  PostOpenRequest(doc.c_str(), OpenFrom::Drop);
  app.Pump();
  std::vector<IniSection> ini = app.Ini();
  EXPECT_EQ(Value(ini, "FILES", "LF0"), doc);
  Command(IDM_WORDWRAP);
  EXPECT_EQ(Value(app.Ini(), "USERDEFINED", "WordBreak"), "1");
  // The second toggle brings wrapping back off before the status bar is hidden.
  Command(IDM_WORDWRAP);
  Command(IDM_STATUSBAR);
  ini = app.Ini();
  EXPECT_EQ(Value(ini, "USERDEFINED", "WordBreak"), "0");
  EXPECT_EQ(Value(ini, "USERDEFINED", "Statusbar"), "0");
  EXPECT_EQ(MenuText(IDM_FAVORITE_FIRST), "");
  Command(IDM_ADDFAVORITE);
  EXPECT_EQ(Value(app.Ini(), "USERDEFINED", "FAV01"), doc);
  EXPECT_NE(MenuText(IDM_FAVORITE_FIRST), "");
  // GetMenuState gives -1 for an item that does not exist, so the separator was added with the
  // first favourite.
  EXPECT_NE(GetMenuState(MainMenu, IDM_FAVORITES_SEPARATOR, MF_BYCOMMAND), static_cast<UINT>(-1));
}

// Who asked for an open decides whether the file goes to the top of the recent files: not an
// entry of the recent files or favourites themselves, but a dropped file and a reload do.
TEST(Settings, OpenRequestsFromTheListsKeepTheRecentFilesInOrder) {
  Hosted app;
  const std::string a = app.folder().File("a.txt"), b = app.folder().File("b.txt");
  vt::WriteBytes(a, "a\r\n");
  vt::WriteBytes(b, "b\r\n");
  // The recent files are a then b, and the only favourite is b; the menus are rebuilt below to
  // show them.
  std::snprintf(Settings.RecentFiles[0], sizeof Settings.RecentFiles[0], "%s", a.c_str());
  std::snprintf(Settings.RecentFiles[1], sizeof Settings.RecentFiles[1], "%s", b.c_str());
  std::snprintf(Settings.Favorites[0], sizeof Settings.Favorites[0], "%s", b.c_str());
  BuildRecentMenu(MainMenu, 12);
  BuildFavoritesMenu(MainMenu);
  struct Case {
    const char* title;
    UINT command;  // 0: the file b dropped
    // A reference to one of the two paths, which outlive the case array.
    const std::string& first;
  } const cases[] = {
      {"recent file", IDM_RECENT_FIRST + 1, a},
      {"favourite", IDM_FAVORITE_FIRST, a},
      {"dropped", 0, b},
      {"reloaded", IDM_RELOAD, a},
  };
  // The cases share one state and run in order. Opening b from the recent list or from the
  // favourites leaves a on top. A dropped b moves b to the top. The reload case then opens a from
  // the recent list (now the second item) without moving it, and the reload itself lifts a to the
  // top.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    if (c.command == IDM_RELOAD) {  // a shown from the list, then reloaded
      Command(IDM_RECENT_FIRST + 1);
      app.Pump();
      ASSERT_STREQ(DocumentPath, a.c_str());
    }
    if (c.command)
      Command(c.command);
    else
      PostOpenRequest(b.c_str(), OpenFrom::Drop);
    app.Pump();
    EXPECT_STREQ(DocumentPath, c.command == IDM_RELOAD ? a.c_str() : b.c_str());
    EXPECT_STREQ(Settings.RecentFiles[0], c.first.c_str());
  }
}

TEST(Settings, SystemListsMenuMovesTheFavoritesMenuAlong) {
  const std::string text = "[USERDEFINED]\r\nFAV01=C:\\fav.txt\r\n";
  Hosted app(&text);
  int bar = GetMenuItemCount(MainMenu);
  // Asking twice still adds one menu, at bar position 4.
  ShowMRUListsMenu(true);
  ShowMRUListsMenu(true);
  EXPECT_EQ(GetMenuItemCount(MainMenu), bar + 1);
  char title[64] = "";
  GetMenuStringA(MainMenu, 4, title, sizeof title, MF_BYPOSITION);
  EXPECT_STREQ(title, "MR&ULists");
  BuildFavoritesMenu(MainMenu);
  // With MRU Lists inserted, the Favorites menu has moved from position 5 to 6.
  HMENU favorites = GetSubMenu(MainMenu, 6);
  ASSERT_NE(favorites, nullptr);
  EXPECT_EQ(GetMenuItemID(favorites, 0), static_cast<UINT>(IDM_FAVORITE_FIRST));
  EXPECT_EQ(GetMenuItemID(favorites, 1), static_cast<UINT>(IDM_FAVORITES_SEPARATOR));
  EXPECT_EQ(GetMenuItemID(favorites, 2), static_cast<UINT>(IDM_ADDFAVORITE));
  EXPECT_EQ(GetMenuItemCount(favorites), 3);
  ShowMRUListsMenu(false);
  EXPECT_EQ(GetMenuItemCount(MainMenu), bar);
  // Once the lists menu is gone, Favorites is back at position 5 with its three items.
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(MainMenu, 5)), 3);
}

TEST(Settings, IniFileSavedWhileRunningTakesOverUserDefinedAtOnce) {
  Hosted app;
  // The command opens vorna.ini itself in the view; a later save then goes back to that file.
  Command(IDM_INIFILE);
  app.Pump();
  std::string text = ViewText();
  ASSERT_NE(text.find("AppF1=calc"), std::string::npos);
  auto replace = [&](const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  replace("AppF1=calc", "AppF1=charmap");
  replace("AppF4=Rotate13", "AppF4=notepad");
  replace("INS01=Insert-String 1", "INS01=Dear Sir or Madam, thank you");
  replace("Statusbar=1", "Statusbar=0");
  replace("WordBreak=0", "WordBreak=1");
  // The text is made to end in a line break before more keys are appended.
  if (text.size() < 2 || text.substr(text.size() - 2) != "\r\n") text += "\r\n";
  // A favourite and a caption go into USERDEFINED, and a SETTINGS value follows, so the test can
  // show which section the save takes over.
  text += "FAV03=C:\\notes\\todo.txt\r\nprogid=Lumen\r\n[SETTINGS]\r\nCRB=255;\r\n";
  SetWindowTextA(EditView, text.c_str());
  // The view is marked modified so that Save writes it.
  SendMessageA(EditView, EM_SETMODIFY, TRUE, 0);
  Command(IDM_SAVE);
  EXPECT_EQ(vt::ReadBytes(app.ini()), text);
  EXPECT_STREQ(Settings.AppF1, "charmap");  // F1 starts the new program from now on
  // AppF4 no longer names Rotate13, so the item loses its F4 shortcut.
  EXPECT_EQ(MenuText(IDM_ROT13), "&Rotate13");
  EXPECT_EQ(MenuText(IDM_INSERT_FIRST), "Dear Sir or Mada ...\tCtrl+1");
  EXPECT_FALSE(Settings.StatusBarSetting);  // applied to the window at once
  EXPECT_FALSE(StatusBarShown());
  EXPECT_FALSE(IsWindowVisible(StatusBar));
  EXPECT_FALSE(vt::MenuChecked(IDM_STATUSBAR));
  EXPECT_TRUE(EditWrapping());
  EXPECT_TRUE(vt::MenuChecked(IDM_WORDWRAP));
  // While the view wraps, the Status Bar item is grayed.
  EXPECT_TRUE(vt::MenuGrayed(IDM_STATUSBAR));
  EXPECT_EQ(MenuText(IDM_FAVORITE_FIRST), "C:\\notes\\todo.txt");
  EXPECT_EQ(vt::WindowText(app.main()).rfind("Lumen - ", 0), 0u);
  EXPECT_NE(Settings.BackgroundColor, 255u);  // only USERDEFINED is taken over while running
  app.Close();
  std::vector<IniSection> ini = app.Ini();
  EXPECT_EQ(Value(ini, "USERDEFINED", "AppF1"), "charmap");
  // At exit the program writes its own CRB, not the 255 saved in the text.
  EXPECT_EQ(Value(ini, "SETTINGS", "CRB").rfind("255;", 0), std::string::npos);  // overwritten at exit
}

TEST(Settings, IniFileSavedOnClosingKeepsTheUsersTextExactly) {
  Hosted app;
  Command(IDM_INIFILE);
  app.Pump();
  std::string text = "[USERDEFINED]\r\nAppF1=charmap\r\n; the user's own comment\r\n[SETTINGS]\r\nCRB=255;\r\n";
  SetWindowTextA(EditView, text.c_str());
  SendMessageA(EditView, EM_SETMODIFY, TRUE, 0);
  std::string question;
  vt::ScriptRun run = vt::RunWithDialogs(
      [&] {
        PostMessageA(app.main(), WM_CLOSE, 0, 0);
        // The wait ends once the main window is destroyed; the save question is answered in the
        // meantime.
        vt::WaitFor([&] { return !IsWindow(app.main()); });
      },
      {[&](HWND box) {
        question = vt::MessageBoxText(box);
        vt::ClickButton(box, IDYES);
      }});
  EXPECT_EQ(run.strays, 0);
  // The question's text is checked exactly, with its double space.
  EXPECT_EQ(question, " Save modified Text  to vorna.ini ?");
  EXPECT_FALSE(IsWindow(app.main()));
  // SettingsWritable is off after this save, and the file holds the user's text exactly, comment
  // line included.
  EXPECT_FALSE(SettingsWritable);
  EXPECT_EQ(vt::ReadBytes(app.ini()), text);
}

TEST(Settings, SetDefaultSettingsAsksAndRestoresColoursFontsAndAnUnwrappedView) {
  const std::string text =
      "[USERDEFINED]\r\nStatusbar=1\r\nWordBreak=1\r\n"
      "[SETTINGS]\r\nCRB=255;\r\nCRT=65280;\r\n[DefaultFont]\r\nFT1=Courier New\r\nFT2=-20;0;700;1;0;0;0;0;0;300;\r\n";
  Hosted app(&text);
  ASSERT_TRUE(EditWrapping());
  EXPECT_FALSE(IsWindowVisible(StatusBar));
  std::string lines;
  for (int i = 0; i < 300; ++i) lines += "line " + std::to_string(i) + "\r\n";
  SetWindowTextA(EditView, lines.c_str());
  SendMessageA(EditView, EM_LINESCROLL, 0, 120);
  LRESULT caret = SendMessageA(EditView, EM_LINEINDEX, 130, 0) + 3;
  SendMessageA(EditView, EM_SETSEL, caret, caret);
  LRESULT firstLine = SendMessageA(EditView, EM_GETFIRSTVISIBLELINE, 0, 0);
  std::string before = vt::ReadBytes(app.ini());

  std::string question;
  vt::ScriptRun run = vt::RunWithDialogs([] { Command(IDM_DEFAULTS); }, {[&](HWND box) {
                                            question = vt::MessageBoxText(box) + "|" + vt::WindowText(box);
                                            // No leaves the colours, the font and the wrapping as
                                            // they were.
                                            vt::ClickButton(box, IDNO);
                                          }});
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(question, "Put Settings back to Default ?|Vorna");
  EXPECT_EQ(Settings.BackgroundColor, 255u);
  EXPECT_STREQ(Settings.DefaultFont.faceName, "Courier New");
  EXPECT_TRUE(EditWrapping());

  run = vt::RunWithDialogs([] { Command(IDM_DEFAULTS); }, {[](HWND box) { vt::ClickButton(box, IDYES); }});
  EXPECT_EQ(run.handled, 1);
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(Settings.BackgroundColor, 13434879u);
  EXPECT_EQ(Settings.TextColor, 6842368u);
  EXPECT_EQ(Settings.TextCustomColors[1], 16777215u);
  LOGFONTA stock;
  GetObjectA(GetStockObject(SYSTEM_FIXED_FONT), sizeof stock, &stock);
  EXPECT_STREQ(Settings.DefaultFont.faceName, stock.lfFaceName);
  EXPECT_EQ(Settings.DefaultFontSize, 195);
  EXPECT_EQ(Settings.SpecialFontSize, 120);
  // The view no longer wraps, and everything that tells about it says so.
  EXPECT_FALSE(EditWrapping());
  EXPECT_EQ(ViewText(), lines);
  // Turning wrapping off keeps the first visible line and the caret.
  EXPECT_EQ(SendMessageA(EditView, EM_GETFIRSTVISIBLELINE, 0, 0), firstLine);
  DWORD start = 0, end = 0;
  GetEditSelection(EditView, &start, &end);
  EXPECT_EQ(start, static_cast<DWORD>(caret));
  EXPECT_EQ(Settings.WordWrapSetting, 0);
  EXPECT_FALSE(vt::MenuChecked(IDM_WORDWRAP));
  // With wrapping off the item is enabled again, and the bar shows because Statusbar=1.
  EXPECT_FALSE(vt::MenuGrayed(IDM_STATUSBAR));
  EXPECT_TRUE(IsWindowVisible(StatusBar));
  EXPECT_EQ(vt::StatusText(1), "131:4");
  // Nothing is written by the command; the values reach the file at exit.
  EXPECT_EQ(vt::ReadBytes(app.ini()), before);
  app.Close();
  std::vector<IniSection> ini = app.Ini();
  // The CRB written at exit begins with the default values.
  EXPECT_EQ(Value(ini, "SETTINGS", "CRB").rfind("13434879;13434879;10514224;", 0), 0u);
  EXPECT_EQ(Value(ini, "DefaultFont", "FT1"), stock.lfFaceName);
  EXPECT_EQ(Value(ini, "USERDEFINED", "WordBreak"), "0");
}

TEST(Settings, SettingsFileHeldByAnotherProcess) {
  const std::string text = "[USERDEFINED]\r\nAppF1=mycalc\r\nStatusbar=1\r\nINS01=Mine\r\n[SETTINGS]\r\nCRB=255;\r\n";
  struct Case {
    const char* title;
    DWORD share;
    bool read;  // the values of the file are seen
  } const cases[] = {{"read sharing only: readable, not writable", FILE_SHARE_READ, true},
                     {"no sharing: neither", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempFolder holder;  // the file is made before the program's folder exists
    std::string path = holder.File("vorna.ini");
    vt::WriteBytes(path, text);
    // The handle has read access only; its share mode decides whether the program can open the
    // file for reading or writing.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
      // The holder's folder serves as the program folder, so the program meets the held file.
      Hosted app(nullptr, holder.path().c_str());
      ASSERT_NE(app.main(), nullptr);
      EXPECT_EQ(std::string(Settings.AppF1), c.read ? "mycalc" : "calc");
      EXPECT_EQ(MenuText(IDM_INSERT_FIRST), c.read ? "Mine\tCtrl+1" : "Insert-String 1\tCtrl+1");
      EXPECT_EQ(SettingsWritable, c.read);
      // The two toggles would write WordBreak, so they try the file while it is still held.
      Command(IDM_WORDWRAP);
      Command(IDM_WORDWRAP);
      app.Close();
    }
    CloseHandle(held);
    // The file is unchanged after the handle is closed: nothing was written through either case.
    EXPECT_EQ(vt::ReadBytes(path), text);
  }
}

TEST(Settings, FavouriteAddedAfterAnUnreadableStartLeavesTheFileAlone) {
  const std::string text = "[USERDEFINED]\r\nFAV01=C:\\one.txt\r\nFAV02=C:\\two.txt\r\n";
  TempFolder holder;
  std::string path = holder.File("vorna.ini");
  vt::WriteBytes(path, text);
  HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Hosted app(nullptr, holder.path().c_str());
  ASSERT_NE(app.main(), nullptr);
  // The file is released here, while the program runs.
  CloseHandle(held);  // the file could be written now, but its favourites were never read
  std::string document = holder.File("doc.txt");
  vt::WriteBytes(document, "doc");
  // MakeDrop builds the drop handle that WM_DROPFILES carries.
  PostMessageA(app.main(), WM_DROPFILES, reinterpret_cast<WPARAM>(vt::MakeDrop({document})), 0);
  app.Pump();
  ASSERT_EQ(ViewText(), "doc");
  Command(IDM_ADDFAVORITE);
  EXPECT_EQ(MenuText(IDM_FAVORITE_FIRST).find("doc.txt") != std::string::npos, true);
  // FAV01 and FAV02 were never read, so writing the new favourite would drop them; the file stays
  // as it was.
  EXPECT_EQ(vt::ReadBytes(path), text);
  app.Close();
  EXPECT_EQ(vt::ReadBytes(path), text);
}

TEST(Settings, SearchHistoryReadAtStartFoldsCaseAsTheFindDialogDoes) {
  // The search history check needs a locale whose table folds this letter; otherwise the test is
  // skipped.
  if (CaseFoldTable.lower[0xDC] != 0xFC) GTEST_SKIP() << "the locale does not fold U with diaeresis";
  const std::string text = "[SETTINGS]\r\nFND=\xDC" "bung\r\nFND0=\xFC" "bung\r\nFND1=other\r\n";
  Hosted app(&text);
  ASSERT_NE(app.main(), nullptr);
  EXPECT_STREQ(Settings.SearchText, "\xDC" "bung");
  EXPECT_STREQ(Settings.SearchHistory[0], "\xFC" "bung");  // the same text in another case: nothing moves
  EXPECT_STREQ(Settings.SearchHistory[1], "other");
  EXPECT_STREQ(Settings.SearchHistory[2], "");
}

TEST(Settings, FolderInPlaceOfTheSettingsFileIsNeitherReadNorWritten) {
  TempFolder program;
  // A folder named vorna.ini takes the place of the file.
  ASSERT_TRUE(CreateDirectoryA(program.File("vorna.ini").c_str(), nullptr));
  Hosted app(nullptr, program.path().c_str());
  ASSERT_NE(app.main(), nullptr);
  EXPECT_FALSE(SettingsWritable);
  EXPECT_STREQ(Settings.AppF1, "calc");
  app.Close();
  // The folder is still there after exit and was not replaced by a file.
  EXPECT_EQ(GetFileAttributesA(program.File("vorna.ini").c_str()) & FILE_ATTRIBUTE_DIRECTORY,
            static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

// The file is read in one go and answered from memory, except a file in a Unicode form, which
// the platform's profile calls read: both give the same settings for the same text.
TEST(Settings, UnicodeFileLoadsAsTheSameTextInAnsi) {
  // The text mixes the forms tested: a lowercase section name, blanks and quotes around a value, a
  // repeated key, a repeated section, recent files differing only in case, and a key name with a
  // blank before '='.
  const std::string text =
      "; settings\r\n[userdefined]\r\n  AppF1 = \"my calc\"  \r\nQuoteChar=|#\r\nStatusbar=1\r\nINS03=x\r\n"
      "progid=Lumen;by us\r\nAppF1=second\r\n[SETTINGS]\r\nWPOS=" + Packed({100, 120, 700, 560}) +
      "\r\nCRB=255;0;65280;\r\nFND=needle\r\nFND0=hay\r\n[FILES]\r\nLF0=C:\\a.txt\r\nLF1=c:\\A.TXT\r\n"
      "LF2 =C:\\b.txt\r\n[DefaultFont]\r\nFT1= Lucida \r\nFT2=-13;0;700;1;0;0;0;0;49;200;\r\n[USERDEFINED]\r\nAppF4=x\r\n";
  // UTF-16LE: the byte order mark, then each byte followed by a zero byte. This is exact here
  // because the text is ASCII.
  std::string unicode = "\xFF\xFE";
  for (char c : text) unicode += std::string{c, '\0'};
  // The settings the text reaches, one per line.
  auto load = [](const std::string& bytes) {
    Hosted app(&bytes);
    EXPECT_NE(app.main(), nullptr);
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "%c %d %d %d %d %d %d %lu", Settings.QuoteChar, Settings.StatusBarSetting,
                  Settings.SavedWindowPos.value[0], Settings.SavedWindowPos.value[3], Settings.DefaultFont.height,
                  Settings.DefaultFont.weight, Settings.DefaultFontSize,
                  static_cast<unsigned long>(Settings.BackgroundColor));
    std::string loaded;
    for (const char* value : std::initializer_list<const char*>{Settings.AppF1, Settings.AppF4, Settings.InsertStrings[2], Settings.ProgramCaption,
                              Settings.RecentFiles[0], Settings.RecentFiles[1], Settings.RecentFiles[2],
                              Settings.SearchText, Settings.SearchHistory[1], Settings.DefaultFont.faceName,
                              numbers})
      loaded += std::string(value) + "\n";
    return loaded;
  };
  const std::string ansi = load(text);
  // Only the first section of a name counts (AppF4 keeps its default); the first key of a name
  // wins; quotes and blanks go; duplicates leave the recent list.
  EXPECT_EQ(ansi, "my calc\nRotate13\nx\nLumen\nC:\\a.txt\nC:\\b.txt\n\nneedle\nhay\nLucida\n"
                  "| 1 100 560 -13 700 200 255\n");
  // The Unicode form must reach the same settings as the ANSI text.
  EXPECT_EQ(load(unicode), ansi);
}

TEST(Settings, HostileFileLoadsAndIsWrittenBackSane) {
  // The file opens with a UTF-8 byte order mark, followed by a line without '=' and a header
  // without ']'.
  std::string hostile = "\xEF\xBB\xBF garbage line without equals\r\n[USERDEFINED\r\n[USERDEFINED]\r\n";
  hostile += "AppF1=" + std::string(5000, 'x') + "\r\n";
  hostile += "AppF1=second\r\nindentXML=99999999999999\r\nQuoteChar=\r\nWordBreak=-0\r\nStatusbar=\x01\x02\r\n";
  hostile += "INS01=" + std::string(1000, 'i') + "\r\nINS02=bin\x01\x7f\xff" + std::string("\0after", 6) + "\r\n";
  hostile += "progid=" + std::string(300, 'p') + ";" + std::string(300, 'q') + ";" + std::string(300, 'r') + "\r\n";
  hostile += "FAV01=   \t\r\nFAV02\r\n=novalue\r\n";
  hostile += "[SETTINGS]\r\nWPOS=99999-9999abcde" + std::string(100, '9') + "\r\nCRB=";
  for (int i = 0; i < 1000; ++i) hostile += "-1;";
  hostile += "\r\nCRT=4294967296;-2147483649;x;\r\nFND=" + std::string(400, 'f') + "\r\n";
  hostile += "[SpecialFont]\r\nFT1=" + std::string(200, 'F') + "\r\nFT2=99999999999;-5;;;;;;;;;;;;;;;;;\r\n";
  hostile += "[FILES]\r\nOPD=" + std::string(600, 'd') + "\r\nLF0=" + std::string(600, 'l') + "\r\n";
  // Zero bytes inside the file, ahead of a broken header.
  hostile += std::string("\0\0\0[broken", 10) + "\r\n";
  Hosted app(&hostile);
  ASSERT_NE(app.main(), nullptr);
  // Every string setting stays within its bound, whatever the length of the input.
  EXPECT_LE(std::strlen(Settings.AppF1), 259u);
  EXPECT_LE(std::strlen(Settings.ProgramCaption), 16u);
  EXPECT_LE(std::strlen(Settings.InsertStrings[0]), 258u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_GE(Settings.SavedWindowPos.value[i], 0);
    EXPECT_LE(Settings.SavedWindowPos.value[i], 29000);
  }
  EXPECT_LE(std::strlen(Settings.SpecialFont.faceName), 31u);
  app.Close();
  std::vector<IniSection> ini = app.Ini();
  std::string crb = Value(ini, "SETTINGS", "CRB");
  // However many values CRB held, the written form has seventeen fields.
  EXPECT_EQ(std::count(crb.begin(), crb.end(), ';'), 17) << crb;
  std::string wpos = Value(ini, "SETTINGS", "WPOS");
  EXPECT_EQ(wpos.size(), 60u);
  EXPECT_EQ(wpos.find_first_not_of("0123456789"), std::string::npos);
  // A second start reads what the first one wrote and writes it back unchanged.
  std::string written = vt::ReadBytes(app.ini());
  {
    Hosted again(&written);
    ASSERT_NE(again.main(), nullptr);
    // This SetWindowPos neither moves nor resizes the window.
    SetWindowPos(again.main(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    std::vector<IniSection> first = ParseIni(written);
    again.Close();
    std::vector<IniSection> second = again.Ini();
    // The values the first start wrote come back unchanged from the second start.
    for (const char* key : {"CRB", "CRT", "FND", "FND0"})
      EXPECT_EQ(Value(second, "SETTINGS", key), Value(first, "SETTINGS", key)) << key;
    EXPECT_EQ(Value(second, "SpecialFont", "FT2"), Value(first, "SpecialFont", "FT2"));
    EXPECT_EQ(Value(second, "USERDEFINED", "INS02"), Value(first, "USERDEFINED", "INS02"));
  }
}

namespace {

// A drive of type CD-ROM for the test prefix (Wine's mount manager), on a folder of its own.
class CdromDrive {
 public:
  // wine_get_unix_file_name is looked up at run time; without it, or without a path, no drive is
  // made and ok() is false. The first free letter from R to Y is taken; the drive is then defined
  // as a CD-ROM on the folder and checked with GetDriveTypeA. If the check does not give a CD-ROM,
  // the drive is removed again and the letter cleared.
  CdromDrive() {
    char* (*unixName)(const WCHAR*) = reinterpret_cast<char* (*)(const WCHAR*)>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    if (!unixName) return;
    std::wstring wide(folder.path().begin(), folder.path().end());
    char* unixPath = unixName(wide.c_str());
    if (!unixPath) return;
    DWORD used = GetLogicalDrives();
    // Bit c - 'A' of GetLogicalDrives is set when that letter is in use.
    for (char c = 'R'; c <= 'Y' && !letter_; ++c)
      if (!(used & (1u << (c - 'A')))) letter_ = c;
    if (letter_ && !Define(DRIVE_CDROM, unixPath)) letter_ = 0;
    // The Unix path is given back with HeapFree on the process heap.
    HeapFree(GetProcessHeap(), 0, unixPath);
    if (letter_ && GetDriveTypeA(root().c_str()) != DRIVE_CDROM) {
      Define(DRIVE_NO_ROOT_DIR, nullptr);
      letter_ = 0;
    }
  }
  ~CdromDrive() {
    if (letter_) Define(DRIVE_NO_ROOT_DIR, nullptr);
  }
  bool ok() const { return letter_ != 0; }
  std::string root() const { return std::string(1, letter_) + ":\\"; }
  // The folder is made before the constructor body runs, so its path is ready for the mapping.
  TempFolder folder;  // what the drive shows

 private:
  // Wine's mount manager request that defines or (type DRIVE_NO_ROOT_DIR) removes a drive.
  struct UnixDrive {
    ULONG size, type, fsType;
    DWORD serial;
    ULONGLONG unixDevice;
    WCHAR letter;
    USHORT mountPointOffset, deviceOffset, labelOffset;
  };
  bool Define(ULONG type, const char* unixPath) {
    // The request is the fixed header followed by the Unix path with its terminating zero; the
    // path part is left out when removing.
    std::vector<char> request(sizeof(UnixDrive) + (unixPath ? std::strlen(unixPath) + 1 : 0), 0);
    UnixDrive* drive = reinterpret_cast<UnixDrive*>(request.data());
    drive->size = static_cast<ULONG>(request.size());
    drive->type = type;
    // The letter goes in lower case.
    drive->letter = static_cast<WCHAR>(letter_ - 'A' + 'a');
    if (unixPath) {
      // The mount point offset points just past the header, where the path is copied.
      drive->mountPointOffset = sizeof(UnixDrive);
      std::strcpy(request.data() + sizeof(UnixDrive), unixPath);
    }
    HANDLE manager = CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (manager == INVALID_HANDLE_VALUE) return false;
    DWORD got = 0;
    BOOL done = DeviceIoControl(manager, CTL_CODE('m', 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS),
                                request.data(), static_cast<DWORD>(request.size()), nullptr, 0, &got, nullptr);
    CloseHandle(manager);
    return done != 0;
  }
  char letter_ = 0;
};

}  // namespace

TEST(Settings, ProgramOnACdromReadsButWritesOnlyFavouritesAndLegacyMoves) {
  CdromDrive cdrom;
  if (!cdrom.ok()) GTEST_SKIP() << "no CD-ROM drive can be defined here";
  std::string ini = cdrom.folder.File("vorna.ini");
  // The file holds the AltEditor key, which the program moves to AppF7F8.
  std::string text = "[USERDEFINED]\r\nAltEditor=myeditor.exe -n\r\nStatusbar=1\r\n";
  vt::WriteBytes(ini, text);
  {
    Hosted app(nullptr, cdrom.root().c_str());
    ASSERT_NE(app.main(), nullptr);
    EXPECT_FALSE(SettingsWritable);
    EXPECT_STREQ(Settings.AppF7F8, "myeditor.exe -n");
    // Even with SettingsWritable off, the move has been written: AppF7F8 now holds the value and
    // AltEditor is empty.
    const std::string moved = vt::ReadBytes(ini);
    std::vector<IniSection> movedIni = ParseIni(moved);
    EXPECT_EQ(Value(movedIni, "USERDEFINED", "AppF7F8"), "myeditor.exe -n");
    EXPECT_EQ(Value(movedIni, "USERDEFINED", "AltEditor"), "");
    // The open folder is the documents folder, not the program's folder.
    EXPECT_STREQ(Settings.OpenDirectory, DocumentsDirectory());  // not the program's folder

    // Opening a file, Word Wrap and Status Bar write nothing here; Add to Favorites does.
    std::string doc = app.folder().File("doc.txt");
    vt::WriteBytes(doc, "text\r\n");
    PostOpenRequest(doc.c_str(), OpenFrom::Drop);
    app.Pump();
    Command(IDM_WORDWRAP);
    Command(IDM_WORDWRAP);
    Command(IDM_STATUSBAR);
    EXPECT_EQ(vt::ReadBytes(ini), moved);
    Command(IDM_ADDFAVORITE);
    app.Close();
    std::vector<IniSection> after = ParseIni(vt::ReadBytes(ini));
    ASSERT_EQ(SectionNames(after), std::vector<std::string>{"USERDEFINED"});
    // The expected file is the moved one plus FAV01 at the end of USERDEFINED.
    movedIni[0].keys.emplace_back("FAV01", doc);
    EXPECT_EQ(after[0].keys, movedIni[0].keys);
  }
  {  // a first run there creates no file
    // Once the file is deleted, the next start is a first run on the drive.
    DeleteFileA(ini.c_str());
    Hosted app(nullptr, cdrom.root().c_str());
    ASSERT_NE(app.main(), nullptr);
    EXPECT_STREQ(Settings.AppF1, "calc");
    app.Close();
    EXPECT_FALSE(vt::FileExists(ini));
  }
}

TEST(Settings, ProgramOnDriveAWritesNothing) {
  Hosted app(nullptr, "A:\\vorna\\");
  ASSERT_NE(app.main(), nullptr);
  EXPECT_FALSE(SettingsWritable);
  EXPECT_STREQ(Settings.AppF1, "calc");
  EXPECT_TRUE(IsWindowVisible(StatusBar));  // a first run: the bar is shown
  app.Close();
  // Only the status bar default shows the run started; no file was created on drive A.
  EXPECT_FALSE(vt::FileExists("A:\\vorna\\vorna.ini"));
}

// End-to-end: New Window, Explorer, Properties, the dates and Write to stdout, driven with real
// keyboard input (SendInput) into a running vorna.exe.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "support/real_input.h"
#include "support/vorna_driver.h"

using vt::PressKey;
using vt::Record;
using vt::TempFolder;
using vt::VornaProcess;

namespace {

class External : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateDirectoryA(docFolder.c_str(), nullptr);
    vt::WriteBytes(doc, "abc\r\n");
  }

  void WriteIni(const std::string& settings) {
    vt::WriteBytes(folder.File("vorna.ini"), "[SETTINGS]\r\n" + settings + "[USERDEFINED]\r\n");
  }

  std::unique_ptr<VornaProcess> Start(const std::string& arguments, HANDLE standardOutput = nullptr) {
    auto p = std::make_unique<VornaProcess>(folder.path(), arguments, "vorna.exe", standardOutput);
    EXPECT_NE(p->WaitForMainWindow(), nullptr);
    EXPECT_TRUE(vt::BringToFront(p->main()));
    return p;
  }

  std::unique_ptr<VornaProcess> StartOn(const std::string& path, const std::string& text) {
    auto p = Start("\"" + path + "\"");
    EXPECT_TRUE(p->WaitUntil([&] { return p->Text() == text; }));
    return p;
  }

  // Every key pressed before has been handled once Ctrl+A has selected the whole text.
  static void InputBarrier(VornaProcess& p) {
    p.SetText("barrier");
    SendMessageA(p.edit(), EM_SETSEL, 0, 0);
    PressKey('A', {VK_CONTROL});
    ASSERT_TRUE(p.WaitUntil([&] {
      DWORD start, end;
      p.Selection(&start, &end);
      return start == 0 && end == 7;
    }));
  }

  TempFolder folder;
  std::string docFolder = folder.File("my docs");
  std::string doc = docFolder + "\\a b.txt";
};

struct WindowSearch {
  DWORD except;
  HWND found;
};

BOOL CALLBACK MatchOtherVorna(HWND window, LPARAM parameter) {
  WindowSearch* search = reinterpret_cast<WindowSearch*>(parameter);
  char name[16] = "";
  GetClassNameA(window, name, sizeof name);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (std::string(name) != "VORNA" || process == search->except || !IsWindowVisible(window)) return TRUE;
  search->found = window;
  return FALSE;
}

// The top-level VORNA window of another process than `except`.
HWND OtherVornaWindow(DWORD except) {
  WindowSearch search{except, nullptr};
  EnumWindows(MatchOtherVorna, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string IniValue(const std::string& ini, const char* section, const char* key) {
  char value[256] = "";
  GetPrivateProfileStringA(section, key, "(absent)", value, sizeof value, ini.c_str());
  return value;
}

TEST_F(External, NewWindowOpensFortyPixelsOffWithTheSameSizeAndSavesItsOwnPlace) {
  const std::string rest(40, '0');
  WriteIni("WPOS=00100001000070000500" + rest + "\r\n");
  auto p = Start("");
  RECT first;
  GetWindowRect(p->main(), &first);
  ASSERT_EQ(first.left, 100);
  ASSERT_EQ(first.top, 100);
  PressKey('N', {VK_MENU});
  HWND second = nullptr;
  ASSERT_TRUE(vt::WaitFor([&] { return (second = OtherVornaWindow(p->id())) != nullptr; }, 15000));
  RECT r;
  GetWindowRect(second, &r);
  EXPECT_EQ(r.left, 140);
  EXPECT_EQ(r.top, 140);
  EXPECT_EQ(r.right - r.left, 600);
  EXPECT_EQ(r.bottom - r.top, 400);
  EXPECT_EQ(vt::WindowText(GetDlgItem(second, 400)), "");  // no file named
  // The new copy writes its own settings at exit: its window's place.
  DWORD secondId = 0;
  GetWindowThreadProcessId(second, &secondId);
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, secondId);
  ASSERT_NE(process, nullptr);
  PostMessageA(second, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process, 15000), WAIT_OBJECT_0);
  CloseHandle(process);
  EXPECT_EQ(IniValue(folder.File("vorna.ini"), "SETTINGS", "WPOS"), "00140001400074000540" + rest);
  // The first window did not move, so it leaves that value alone.
  ASSERT_TRUE(vt::BringToFront(p->main()));
  PressKey(VK_ESCAPE);
  EXPECT_EQ(p->WaitForExit(), 0u);
  EXPECT_EQ(IniValue(folder.File("vorna.ini"), "SETTINGS", "WPOS"), "00140001400074000540" + rest);
  // Alt+Shift+N opens no window.
  auto again = Start("");
  PressKey('N', {VK_MENU, VK_SHIFT});
  InputBarrier(*again);
  EXPECT_EQ(OtherVornaWindow(again->id()), nullptr);
}

TEST_F(External, CtrlEOpensExplorerOnTheDocumentItsNearestFolderOrItsDefaultPlace) {
  WriteIni("");
  std::string explorer = folder.File("explorer.exe");
  CopyFileA(vt::RecorderExe().c_str(), explorer.c_str(), FALSE);
  {
    auto p = StartOn(doc, "abc\r\n");
    PressKey('E', {VK_CONTROL});
    ASSERT_TRUE(vt::WaitFor([&] { return vt::ReadRecords(explorer).size() == 1; }));
    Record r = vt::ReadRecords(explorer)[0];
    EXPECT_EQ(r.commandLine, "explorer /n,/e,/select, \"" + doc + "\"");
    EXPECT_EQ(r.args, (std::vector<std::string>{"/n,/e,/select,", doc}));
  }
  {
    std::string gone = folder.File("gone, dir");
    CreateDirectoryA(gone.c_str(), nullptr);
    std::string file = gone + "\\x.txt";
    vt::WriteBytes(file, "abc\r\n");
    auto p = StartOn(file, "abc\r\n");
    DeleteFileA(file.c_str());
    RemoveDirectoryA(gone.c_str());
    PressKey('E', {VK_CONTROL});
    ASSERT_TRUE(vt::WaitFor([&] { return vt::ReadRecords(explorer).size() == 2; }));
    Record r = vt::ReadRecords(explorer)[1];
    EXPECT_EQ(r.commandLine, "explorer /n,/e,/select, \"" + folder.path() + "\"");
    EXPECT_EQ(r.args, (std::vector<std::string>{"/n,/e,/select,", folder.path()}));
  }
  {
    auto p = Start("");
    PressKey('E', {VK_CONTROL});
    ASSERT_TRUE(vt::WaitFor([&] { return vt::ReadRecords(explorer).size() == 3; }));
    EXPECT_EQ(vt::ReadRecords(explorer)[2].commandLine, "explorer /n,/e,");
  }
}

TEST_F(External, AltEnterShowsPropertiesOnlyForAFileThatExists) {
  WriteIni("");
  {
    // Wine has no property sheet: the shell answers with a message box of its own, which shows
    // that the properties verb was asked for.
    auto p = StartOn(doc, "abc\r\n");
    PressKey(VK_RETURN, {VK_MENU});
    HWND box = vt::WaitForDialog(p->id());
    ASSERT_NE(box, nullptr);
    vt::ClickButton(box, IDOK);
    ASSERT_TRUE(vt::WaitFor([&] { return !IsWindow(box); }));
    EXPECT_EQ(p->Text(), "abc\r\n");
  }
  {
    auto p = StartOn(doc, "abc\r\n");
    DeleteFileA(doc.c_str());
    PressKey(VK_RETURN, {VK_MENU});
    p->Post(IDM_PROPERTIES);
    InputBarrier(*p);
    EXPECT_TRUE(p->Sync());
    EXPECT_EQ(vt::FindDialog(p->id()), nullptr);
  }
}

// F7 with no alternative editor set starts the one the registry names: an App Paths entry for
// uedit32.exe in this prefix (made for the test and removed after it), naming copies of the
// recorder. Each entry names a program in a folder with a blank; a decoy recorder waits at the
// path's first blank, where an unquoted program path would start it instead.
TEST_F(External, F7StartsTheAlternativeEditorTheRegistryNames) {
  const std::string appFolder = folder.File("Program Files") + "\\UE";
  const std::string editor = appFolder + "\\uedit32.exe";
  const std::string decoy = editor.substr(0, editor.find(' ')) + ".exe";
  CreateDirectoryA(folder.File("Program Files").c_str(), nullptr);
  CreateDirectoryA(appFolder.c_str(), nullptr);
  ASSERT_TRUE(CopyFileA(vt::RecorderExe().c_str(), editor.c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(vt::RecorderExe().c_str(), decoy.c_str(), FALSE));
  // Inherited by vorna.exe, as %ProgramFiles% would be.
  ASSERT_TRUE(SetEnvironmentVariableA("VORNA_TEST_PROGRAMS", folder.File("Program Files").c_str()));
  const struct {
    const char* name;
    DWORD defaultType;  // 0: no default value
    std::string defaultValue;
    std::string path;  // "": no "Path" value
  } cases[] = {
      {"expandable default value", REG_EXPAND_SZ, "%VORNA_TEST_PROGRAMS%\\UE\\uedit32.exe", ""},
      {"program path in Path", 0, "", editor},
      {"folder list in Path", 0, "", appFolder + ";"},
  };
  const char* keyName = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\uedit32.exe";
  size_t runs = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyName, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (c.defaultType)
      RegSetValueExA(key, nullptr, 0, c.defaultType, reinterpret_cast<const BYTE*>(c.defaultValue.c_str()),
                     static_cast<DWORD>(c.defaultValue.size() + 1));
    if (!c.path.empty())
      RegSetValueExA(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(c.path.c_str()),
                     static_cast<DWORD>(c.path.size() + 1));
    RegCloseKey(key);
    struct Removal {  // the entry goes whatever the outcome
      const char* name;
      ~Removal() { RegDeleteKeyA(HKEY_LOCAL_MACHINE, name); }
    } removal{keyName};
    WriteIni("");
    {
      auto p = StartOn(doc, "abc\r\n");
      PressKey(VK_F7);
      EXPECT_TRUE(vt::WaitFor([&] { return vt::ReadRecords(editor).size() + vt::ReadRecords(decoy).size() > runs; }));
      p->Kill();
    }
    std::vector<Record> records = vt::ReadRecords(editor);
    ASSERT_EQ(records.size(), ++runs);
    EXPECT_EQ(records.back().args, (std::vector<std::string>{doc}));
    EXPECT_TRUE(vt::ReadRecords(decoy).empty());
  }
  SetEnvironmentVariableA("VORNA_TEST_PROGRAMS", nullptr);
}

// Standard output of a started vorna.exe, read through a pipe until the program closes it.
class StdoutPipe {
 public:
  StdoutPipe() {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    CreatePipe(&read_, &write_, &inherit, 0);
    SetHandleInformation(read_, HANDLE_FLAG_INHERIT, 0);
  }
  ~StdoutPipe() {
    if (write_) CloseHandle(write_);
    CloseHandle(read_);
  }
  HANDLE writeEnd() const { return write_; }
  // Once the program runs with it: this side's copy of the write end goes, so that the pipe
  // ends when the program closes its own.
  void StartedWith() {
    CloseHandle(write_);
    write_ = nullptr;
  }
  // Everything written until the pipe ended; false when it did not end in time.
  bool ReadToEnd(std::string& text, DWORD timeoutMs = 10000) {
    return vt::WaitFor(
        [&] {
          DWORD available = 0;
          if (!PeekNamedPipe(read_, nullptr, 0, nullptr, &available, nullptr)) return true;  // ended
          if (available) {
            std::string chunk(available, '\0');
            DWORD got = 0;
            if (ReadFile(read_, &chunk[0], available, &got, nullptr)) text.append(chunk.data(), got);
          }
          return false;
        },
        timeoutMs);
  }

 private:
  HANDLE read_ = nullptr;
  HANDLE write_ = nullptr;
};

TEST_F(External, AltSWritesTheTextInTheDocumentsFormatToStandardOutput) {
  WriteIni("");
  const struct {
    const char* file;
    const char* shown;
  } cases[] = {{"one\ntwo\n\nthree", "one\r\ntwo\r\n\r\nthree"}, {"one\r\ntwo\r\n", "one\r\ntwo\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    vt::WriteBytes(doc, c.file);
    StdoutPipe out;
    auto p = Start("\"" + doc + "\"", out.writeEnd());
    out.StartedWith();
    ASSERT_TRUE(p->WaitUntil([&] { return p->Text() == c.shown; }));
    SendMessageA(p->edit(), EM_SETMODIFY, TRUE, 0);
    PressKey('S', {VK_MENU});
    std::string written;
    ASSERT_TRUE(out.ReadToEnd(written));
    EXPECT_EQ(written, c.file);
    EXPECT_TRUE(p->Modified());  // the text and its mark are left alone
  }
}

// The user's date formats, fixed for these tests in the registry and restored afterwards.
class Dates : public External {
 protected:
  void SetUp() override {
    External::SetUp();
    RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                    nullptr);
    for (auto& saved : saved_) saved.present = Read(saved.name, saved.value);
  }
  void TearDown() override {
    for (auto& saved : saved_) {
      if (saved.present)
        Set(saved.name, saved.value);
      else
        RegDeleteValueA(key_, saved.name);
    }
    RegCloseKey(key_);
  }
  void Set(const char* name, const std::string& value) {
    RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
  }

 private:
  bool Read(const char* name, std::string& value) {
    char text[256];
    DWORD size = sizeof text, type = 0;
    if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS)
      return false;
    value.assign(text, size ? size - 1 : 0);
    return true;
  }
  struct Saved {
    const char* name;
    std::string value;
    bool present;
  } saved_[2] = {{"sShortDate", "", false}, {"sLongDate", "", false}};
  HKEY key_ = nullptr;
};

std::string LocaleText(LCTYPE type) {
  char text[128] = "";
  GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text);
  return text;
}

// The short form "yyyy-MM-dd" and the long form "dddd, d. MMMM yyyy" of a day.
std::string ShortForm(const SYSTEMTIME& day) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.wYear, day.wMonth, day.wDay);
  return text;
}
std::string LongForm(const SYSTEMTIME& day) {
  std::string weekday = LocaleText(LOCALE_SDAYNAME1 + (day.wDayOfWeek + 6) % 7);  // SDAYNAME1 is Monday
  std::string month = LocaleText(LOCALE_SMONTHNAME1 + day.wMonth - 1);
  return weekday + ", " + std::to_string(day.wDay) + ". " + month + " " + std::to_string(day.wYear);
}

TEST_F(Dates, CtrlUAndCtrlLTypeTheDateInTheUsersFormats) {
  Set("sShortDate", "yyyy-MM-dd");
  Set("sLongDate", "dddd, d. MMMM yyyy");
  WriteIni("");
  auto p = Start("");
  SYSTEMTIME before;
  GetLocalTime(&before);
  PressKey('U', {VK_CONTROL});
  PressKey(VK_RETURN);
  PressKey('L', {VK_CONTROL});
  std::string expectedBefore = ShortForm(before) + "\r\n" + LongForm(before);
  ASSERT_TRUE(p->WaitUntil([&] { return p->Text().size() >= expectedBefore.size() - 2; }));
  SYSTEMTIME after;
  GetLocalTime(&after);
  std::string text = p->Text();
  EXPECT_TRUE(text == expectedBefore || text == ShortForm(after) + "\r\n" + LongForm(after)) << text;
  EXPECT_TRUE(p->Modified());
  // The menu commands do the same.
  p->SetText("");
  p->Post(IDM_SHORTDATE);
  ASSERT_TRUE(p->WaitUntil([&] { return p->Text().size() == 10; }));
}

TEST_F(Dates, ADateLongerThanSixtyThreeCharactersIsNotTyped) {
  Set("sLongDate", "'" + std::string(70, 'x') + "' yyyy");
  Set("sShortDate", "'" + std::string(50, 'x') + "' yyyy");
  WriteIni("");
  auto p = Start("");
  PressKey('L', {VK_CONTROL});
  PressKey('U', {VK_CONTROL});
  ASSERT_TRUE(p->WaitUntil([&] { return p->Text().size() == 55; }));
  EXPECT_EQ(p->Text().substr(0, 50), std::string(50, 'x'));
}

}  // namespace

// Saving that never costs the old file (a full disk, a folder that takes no new file, hidden and
// read-only files), and loads that fail cleanly, with the main window hosted in-process.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "documents/open_request.h"
#include "resources/resource.h"
#include "settings/settings_state.h"
#include "view/buffers.h"
#include "view/document_state.h"
#include "view/edit_view.h"
#include "view/window_state.h"
#include "support/in_process.h"
#include "support/unix_shell.h"
#include "support/vorna_driver.h"

using vt::BufferLimit;
using vt::InProcessVorna;
using vt::RunScript;
using vt::ViewText;

namespace {

void Drop(InProcessVorna& app, const std::string& file) {
  PostMessageA(app.main(), WM_DROPFILES, reinterpret_cast<WPARAM>(vt::MakeDrop({file})), 0);
  app.Pump();
}

// Puts a text into the view as the user's edit (modified).
void Edit(const std::string& text) {
  SetWindowTextA(EditView, text.c_str());
  SendMessageA(EditView, EM_SETMODIFY, TRUE, 0);
}

vt::DialogStep Press(int button, std::string* text = nullptr) {
  return [button, text](HWND box) {
    if (text) *text = vt::MessageBoxText(box);
    vt::ClickButton(box, button);
  };
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

constexpr DWORD KEPT = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

DWORD Kept(const std::string& path) { return GetFileAttributesA(path.c_str()) & KEPT; }

// The identity of the file behind a name: a replaced file has a new one, a file written in place
// keeps its own.
ULONGLONG FileIndex(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  BY_HANDLE_FILE_INFORMATION info = {};
  GetFileInformationByHandle(file, &info);
  CloseHandle(file);
  return (static_cast<ULONGLONG>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

// A Base64 text of `bytes` bytes of 'A'.
std::string Base64Of(size_t bytes) {
  std::string text;
  for (size_t i = 0; i < bytes / 3; ++i) text += "QUFB";
  return text + "\r\n";
}

}  // namespace

TEST(SafeSave, ReplacedFileKeepsItsAttributesAndLosesTheOldTail) {
  InProcessVorna app;
  const std::string old(5000, 'o');
  const DWORD attributes[] = {0, FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_READONLY,
                              FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM};
  for (DWORD attribute : attributes) {
    SCOPED_TRACE(attribute);
    vt::TempFolder folder;
    const std::string path = folder.File("kept.txt");
    vt::WriteBytes(path, old);
    if (attribute) {
      ASSERT_TRUE(SetFileAttributesA(path.c_str(), attribute));
    }
    ASSERT_EQ(Kept(path), attribute);
    Drop(app, path);
    Edit("short\r\n");
    const ULONGLONG before = FileIndex(path);
    vt::ScriptRun run = RunScript(IDM_SAVE);
    EXPECT_NE(FileIndex(path), before);  // replaced by the temporary file
    EXPECT_EQ(run.strays, 0);
    SetFileAttributesA(path.c_str(), attribute & ~FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(vt::ReadBytes(path), "short\r\n");
    EXPECT_EQ(Kept(path), attribute & ~FILE_ATTRIBUTE_READONLY);
    SetFileAttributesA(path.c_str(), attribute);
    EXPECT_EQ(Kept(path), attribute);
    EXPECT_EQ(vt::FolderEntries(folder.path()), std::vector<std::string>{"kept.txt"});
    EXPECT_FALSE(vt::Modified());
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  // Base64 to File over a hidden file: the decoded bytes, hidden still, nothing of the old file.
  vt::TempFolder folder;
  const std::string output = folder.File("out.bin");
  vt::WriteBytes(output, old);
  ASSERT_TRUE(SetFileAttributesA(output.c_str(), FILE_ATTRIBUTE_HIDDEN));
  vt::SetView(Base64Of(6), 0, 0);
  std::string box;
  vt::ScriptRun run = RunScript(IDM_BASE64FILE, {vt::ChooseFile(output), vt::ConfirmReplace, Press(IDOK, &box)});
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(box, "Output saved to File !");
  EXPECT_EQ(vt::ReadBytes(output), "AAAAAA");
  EXPECT_EQ(Kept(output), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(vt::FolderEntries(folder.path()), std::vector<std::string>{"out.bin"});
}

TEST(SafeSave, SystemsBeforeWindows2000WriteInPlace) {
  InProcessVorna app;
  const std::string path = app.folder().File("old.txt");
  vt::WriteBytes(path, "old text that is longer\r\n");
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
  Drop(app, path);
  Edit("new\r\n");
  const ULONGLONG before = FileIndex(path);
  OsWin2000Plus = false;
  vt::ScriptRun run = RunScript(IDM_SAVE);
  OsWin2000Plus = true;
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(FileIndex(path), before);
  EXPECT_EQ(vt::ReadBytes(path), "new\r\n");
  EXPECT_EQ(Kept(path), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(SafeSave, FullDiskLeavesEveryTargetAsItWasAndNoTemporaryFile) {
  InProcessVorna app;
  vt::SmallDisk disk(app.folder(), "small", 64 * 1024);
  if (!disk.ok()) GTEST_SKIP() << "no tmpfs could be mounted here (needs root under Wine)";
  const std::string path = disk.File("full.txt"), output = disk.File("full.bin");
  const std::string old = "old text\r\n" + std::string(8000, 'o');
  vt::WriteBytes(path, old);
  vt::WriteBytes(output, "old bytes");
  const std::string big(200000, 'b');  // more than the disk has room for
  const std::vector<std::string> files = {"full.bin", "full.txt"};

  Drop(app, path);
  Edit(big);
  std::string box;
  vt::ScriptRun run = RunScript(IDM_SAVE, {Press(IDOK, &box)});
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(box, "Cannot write to file full.txt !");
  EXPECT_EQ(vt::ReadBytes(path), old);
  EXPECT_EQ(Sorted(vt::FolderEntries(disk.path())), files);
  EXPECT_TRUE(vt::Modified());

  // The close question's save: the answer Yes fails the same way and the window stays.
  std::string question;
  box.clear();
  run = RunScript(IDM_EXIT, {Press(IDYES, &question), Press(IDOK, &box)});
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(question, " Save modified Text  to full.txt ?");
  EXPECT_EQ(box, "Cannot write to file full.txt !");
  EXPECT_TRUE(IsWindow(app.main()));
  EXPECT_EQ(vt::ReadBytes(path), old);
  EXPECT_EQ(Sorted(vt::FolderEntries(disk.path())), files);
  EXPECT_TRUE(vt::Modified());

  // Save As to a new name: no file at all.
  box.clear();
  run = RunScript(IDM_SAVEAS, {vt::ChooseFile(disk.File("new.txt")), Press(IDOK, &box)});
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(box, "Cannot write to file new.txt !");
  EXPECT_EQ(Sorted(vt::FolderEntries(disk.path())), files);
  EXPECT_TRUE(vt::Modified());

  // Base64 to File over an existing file.
  vt::SetView(Base64Of(150000), 0, 0);
  box.clear();
  run = RunScript(IDM_BASE64FILE, {vt::ChooseFile(output), vt::ConfirmReplace, Press(IDOK, &box)});
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(box, "Cannot write to file !");
  EXPECT_EQ(vt::ReadBytes(output), "old bytes");
  EXPECT_EQ(Sorted(vt::FolderEntries(disk.path())), files);
}

TEST(SafeSave, FolderThatTakesNoNewFileIsWrittenInPlaceOrLeftAlone) {
  InProcessVorna app;
  const std::string folder = app.folder().File("closed");
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  const std::string path = folder + "\\open.txt", locked = folder + "\\locked.txt";
  vt::WriteBytes(path, "old text that is longer\r\n");
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
  vt::WriteBytes(locked, "locked\r\n");
  {
    vt::Immutable closed(folder);
    if (!closed.ok()) GTEST_SKIP() << "no immutable folder can be made here (needs root and chattr)";
    const std::vector<std::string> files = {"locked.txt", "open.txt"};

    // The file itself may be written: it is, in place, keeping its attribute.
    Drop(app, path);
    Edit("new\r\n");
    const ULONGLONG before = FileIndex(path);
    std::string box;
    vt::ScriptRun run = RunScript(IDM_SAVE, {Press(IDOK, &box)});
    EXPECT_EQ(run.handled, 0) << box;
    EXPECT_EQ(FileIndex(path), before);
    EXPECT_EQ(vt::ReadBytes(path), "new\r\n");
    EXPECT_EQ(Kept(path), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
    EXPECT_FALSE(vt::Modified());

    // A new file cannot be made there.
    Edit("other\r\n");
    box.clear();
    run = RunScript(IDM_SAVEAS, {vt::ChooseFile(folder + "\\new.txt"), Press(IDOK, &box)});
    EXPECT_EQ(run.strays, 0);
    EXPECT_EQ(box, "Cannot write to file new.txt !");
    EXPECT_TRUE(vt::Modified());

    // Neither a new file nor the file itself can be written.
    vt::Immutable fixed(locked);
    ASSERT_TRUE(fixed.ok());
    Drop(app, locked);
    Edit("changed\r\n");
    box.clear();
    run = RunScript(IDM_SAVE, {Press(IDOK, &box)});
    EXPECT_EQ(run.strays, 0);
    EXPECT_EQ(box, "Cannot write to file locked.txt !");
    EXPECT_EQ(vt::ReadBytes(locked), "locked\r\n");
    EXPECT_TRUE(vt::Modified());
    EXPECT_EQ(Sorted(vt::FolderEntries(folder)), files);
  }
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  // The save dialog made the folder the current one; it could not be removed so.
  char temp[MAX_PATH];
  if (GetTempPathA(sizeof temp, temp)) SetCurrentDirectoryA(temp);
}

TEST(SafeSave, FileHeldByAnotherProgramIsLeftAloneOrWrittenInPlaceAsItsSharingAllows) {
  InProcessVorna app;
  vt::TempFolder folder;
  const std::string path = folder.File("held.txt");
  struct Case {
    const char* title;
    DWORD share;
    bool written;
  } const cases[] = {{"read sharing only", FILE_SHARE_READ, false},
                     {"write sharing without delete sharing", FILE_SHARE_READ | FILE_SHARE_WRITE, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    vt::WriteBytes(path, "kept text\r\n");
    Drop(app, path);
    Edit("new\r\n");
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::string box;
    vt::ScriptRun run = RunScript(IDM_SAVE, {Press(IDOK, &box)});
    CloseHandle(held);
    EXPECT_EQ(vt::ReadBytes(path), c.written ? "new\r\n" : "kept text\r\n");
    EXPECT_EQ(box, c.written ? "" : "Cannot write to file held.txt !");
    EXPECT_EQ(run.strays, 0);
    EXPECT_EQ(vt::Modified(), !c.written);
    EXPECT_EQ(vt::FolderEntries(folder.path()), std::vector<std::string>{"held.txt"});
  }
}

namespace {

// The shown document and everything about it that a failed load must leave alone.
struct Shown {
  std::string text, path, caption;
  bool linux, nul, modified, linuxChecked;
  static Shown Now() {
    return {ViewText(), DocumentPath, vt::WindowText(MainWindow), LinuxFlag, NulFlag, vt::Modified(),
            vt::MenuChecked(IDM_FORMAT_LINUX)};
  }
  bool operator==(const Shown& o) const {
    return text == o.text && path == o.path && caption == o.caption && linux == o.linux && nul == o.nul &&
           modified == o.modified && linuxChecked == o.linuxChecked;
  }
};

void PrintTo(const Shown& s, std::ostream* out) {
  *out << "path " << s.path << ", caption " << s.caption << ", linux " << s.linux << ", nul " << s.nul
       << ", modified " << s.modified << ", text size " << s.text.size();
}

}  // namespace

TEST(LoadFailure, LeavesTheShownDocumentExactlyAsItWasAndSavingNamesIt) {
  InProcessVorna app;
  const std::string shown = app.folder().File("a.txt");
  vt::WriteBytes(shown, std::string("one\ntwo\0\n", 9));  // Linux format with a NUL byte
  Drop(app, shown);
  SendMessageA(EditView, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("typed "));
  const Shown before = Shown::Now();
  ASSERT_TRUE(before.linux && before.nul && before.modified && before.linuxChecked);

  const std::string missing = app.folder().File("b.txt");
  const std::string big = app.folder().File("big.txt");
  vt::WriteBytes(big, std::string(100000, 'x') + "\r\n");
  const std::string crossing = app.folder().File("crossing.txt");  // crosses the old systems' limit when converted
  vt::WriteBytes(crossing, std::string(29000, '\n'));
  struct Case {
    const char* title;
    std::string path;
    std::string message;  // "" for none
  } const cases[] = {
      {"missing", missing, "Could not open file     \n" + missing + " !"},
      {"folder", app.folder().path(), "Could not open file     \n" + app.folder().path() + " !"},
      {"memory", big, "Memory Error"},
      {"handed off before Windows 2000", crossing, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    BufferLimit limit(WorkBufferStore, std::string(c.title) == "memory" ? WorkBufferStore.capacity : INT32_MAX);
    bool old = std::string(c.title).find("before") != std::string::npos;
    OsWin2000Plus = !old;
    Settings.AppF7F8[0] = 0;  // no alternative editor: the hand-off does nothing
    std::string box;
    std::vector<vt::DialogStep> steps;
    if (!c.message.empty()) steps.push_back(Press(IDOK, &box));
    PendingOpen.path[0] = 0;
    std::snprintf(PendingOpen.path, sizeof PendingOpen.path, "%s", c.path.c_str());
    PendingOpen.source = OpenFrom::Drop;
    vt::ScriptRun run = RunScript(IDM_OPEN, steps);
    OsWin2000Plus = true;
    EXPECT_EQ(run.strays, 0);
    EXPECT_EQ(box, c.message);
    EXPECT_EQ(Shown::Now(), before);
  }

  // The close question and the failure message name a.txt, the file that would be written.
  ASSERT_STRNE(Settings.DocumentTitle, "a.txt");
  std::string question;
  vt::ScriptRun run = RunScript(IDM_EXIT, {Press(IDCANCEL, &question)});
  EXPECT_EQ(question, " Save modified Text  to a.txt ?");
  HANDLE held = CreateFileA(shown.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  std::string box;
  run = RunScript(IDM_SAVE, {Press(IDYES), Press(IDOK, &box)});  // the NUL format question first
  CloseHandle(held);
  EXPECT_EQ(box, "Cannot write to file a.txt !");
  // Saved at last in the shown document's own format: LF line ends.
  run = RunScript(IDM_SAVE);
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(vt::ReadBytes(shown), "typed one\ntwo \n");
}

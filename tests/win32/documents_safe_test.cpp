// Saving that never costs the old file (a full disk, a folder that takes no new file, hidden and
// read-only files), and loads that fail cleanly, with the main window hosted in-process.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "documents/file_calls.h"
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

// Puts the system's own file calls back at the end of a test that replaced some of them.
struct FileCallsRestored {
  ~FileCallsRestored() { FileCalls = SystemFileCalls(); }
};

std::vector<std::string> TemporaryFiles(const std::string& folder) {
  std::vector<std::string> found;
  for (const std::string& name : vt::FolderEntries(folder))
    if (name.rfind("vrn", 0) == 0) found.push_back(name);
  return found;
}

std::string SystemTemporaryFolder() {
  char folder[MAX_PATH];
  DWORD length = GetTempPathA(sizeof folder, folder);
  return std::string(folder, length);
}

}  // namespace

TEST(SafeSave, ReplacedFileKeepsItsAttributesAndLosesTheOldTail) {
  InProcessVorna app;
  const std::string old(5000, 'o');
  const DWORD attributes[] = {0, FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM};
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
    EXPECT_EQ(vt::ReadBytes(path), "short\r\n");
    EXPECT_EQ(Kept(path), attribute);
    EXPECT_EQ(vt::FolderEntries(folder.path()), std::vector<std::string>{"kept.txt"});
    EXPECT_FALSE(vt::Modified());
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  // Base64 to File over a hidden file: the decoded bytes, hidden still, nothing of the old file.
  // The file shown last went with its folder: a new text, whose file cannot be missed.
  SendMessageA(app.main(), WM_COMMAND, IDM_NEW, 0);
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

using ReadCall = size_t (*)(void*, size_t, size_t, FILE*);

// A read refused by a byte range another program has locked.
size_t ReadFails(void*, size_t, size_t, FILE*) {
  SetLastError(ERROR_LOCK_VIOLATION);
  return 0;
}

// A read that ends after half of the bytes (the file shrank since its size was taken).
size_t ReadsHalf(void* buffer, size_t size, size_t count, FILE* stream) {
  return std::fread(buffer, size, count / 2, stream);
}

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
  const std::string locked = app.folder().File("locked.txt");
  vt::WriteBytes(locked, "locked text\r\n");
  struct Case {
    const char* title;
    std::string path;
    std::string message;  // "" for none
    ReadCall read;
  } const cases[] = {
      {"missing", missing, "Could not open file     \n" + missing + " !", nullptr},
      {"folder", app.folder().path(), "Could not open file     \n" + app.folder().path() + " !", nullptr},
      {"memory", big, "Memory Error", nullptr},
      {"handed off before Windows 2000", crossing, "", nullptr},
      {"read fails (a locked range)", locked, "Could not open file     \n" + locked + " !", ReadFails},
      {"read ends short", locked, "Could not open file     \n" + locked + " !", ReadsHalf},
  };
  FileCallsRestored restored;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    FileCalls.readStream = c.read ? c.read : SystemFileCalls().readStream;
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

namespace {

// Ctrl+S on a system with ReplaceFileA (Windows 2000 and later) or without it, answering the
// message box it shows.
vt::ScriptRun SaveOn(bool windows2000Plus, std::string* box) {
  OsWin2000Plus = windows2000Plus;
  vt::ScriptRun run = RunScript(IDM_SAVE, {Press(IDOK, box)});
  OsWin2000Plus = true;
  return run;
}

}  // namespace

TEST(SafeSave, ReadOnlyFileIsNeverWrittenWhateverTheRights) {
  InProcessVorna app;
  const std::string path = app.folder().File("fixed.txt");
  for (bool replaceable : {true, false}) {
    SCOPED_TRACE(replaceable ? "replace" : "in place");
    vt::WriteBytes(path, "kept text\r\n");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    Drop(app, path);
    Edit("new\r\n");
    std::string box;
    vt::ScriptRun run = SaveOn(replaceable, &box);
    EXPECT_EQ(run.strays, 0);
    EXPECT_EQ(box, "Cannot write to file fixed.txt !");
    EXPECT_EQ(vt::ReadBytes(path), "kept text\r\n");
    EXPECT_EQ(Kept(path), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(vt::Modified());
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

namespace {

// A replace that fails the way Windows reports it, moving the target to the backup name first
// when asked to; and moves that fail for the new text or for the old file.
struct ReplaceFailure {
  DWORD error;
  bool movesTargetAside;
  bool newTextMoves, oldFileMoves;
};
ReplaceFailure Failure;
std::string BackupGiven;

BOOL WINAPI FailingReplace(LPCSTR replaced, LPCSTR, LPCSTR backup, DWORD, LPVOID, LPVOID) {
  BackupGiven = backup ? backup : "";
  if (Failure.movesTargetAside && backup) MoveFileA(replaced, backup);
  SetLastError(Failure.error);
  return FALSE;
}

BOOL WINAPI SelectiveMove(LPCSTR from, LPCSTR to) {
  bool old = BackupGiven == from;
  if (!(old ? Failure.oldFileMoves : Failure.newTextMoves)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  return MoveFileA(from, to);
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('\\')); }

}  // namespace

TEST(SafeSave, FailedReplaceEndsWithTheNewTextOrTheOldFileInPlaceOrNamesWhereBothAre) {
  InProcessVorna app;
  FileCallsRestored restored;
  struct Case {
    const char* title;
    ReplaceFailure failure;
    const char* content;  // of the file afterwards; null: gone
    bool saved;
  } const cases[] = {
      {"refused, nothing moved: written in place", {ERROR_UNABLE_TO_REMOVE_REPLACED, false, true, true}, "new\r\n", true},
      {"moved aside, the new text takes its place", {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, true, true}, "new\r\n", true},
      {"moved aside and put back", {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, false, true}, "old text\r\n", false},
      {"moved aside, neither moves back", {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, false, false}, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    vt::TempFolder folder;
    const std::string path = folder.File("r.txt");
    vt::WriteBytes(path, "old text\r\n");
    Drop(app, path);
    Edit("new\r\n");
    const ULONGLONG before = FileIndex(path);
    Failure = c.failure;
    BackupGiven.clear();
    FileCalls.replaceFile = FailingReplace;
    FileCalls.moveFile = SelectiveMove;
    std::string box;
    vt::ScriptRun run = RunScript(IDM_SAVE, c.saved ? std::vector<vt::DialogStep>{} : std::vector<vt::DialogStep>{Press(IDOK, &box)});
    FileCalls = SystemFileCalls();
    EXPECT_EQ(run.strays, 0) << box;
    EXPECT_EQ(FolderOf(BackupGiven), folder.path());  // a backup name beside the file
    EXPECT_EQ(vt::Modified(), !c.saved);
    if (c.content) {
      EXPECT_EQ(vt::ReadBytes(path), c.content);
      EXPECT_EQ(vt::FolderEntries(folder.path()), std::vector<std::string>{"r.txt"});
      if (!c.failure.movesTargetAside) {
        EXPECT_EQ(FileIndex(path), before);
      }
      EXPECT_EQ(box, c.saved ? "" : "Cannot write to file r.txt !");
      continue;
    }
    // Neither file could be put in place: the message says where each text is.
    EXPECT_FALSE(vt::FileExists(path));
    std::vector<std::string> kept = TemporaryFiles(folder.path());
    ASSERT_EQ(kept.size(), 2u);
    std::string newCopy, oldCopy;
    for (const std::string& name : kept)
      (vt::ReadBytes(folder.File(name)) == "new\r\n" ? newCopy : oldCopy) = folder.File(name);
    EXPECT_EQ(oldCopy, BackupGiven);
    EXPECT_EQ(vt::ReadBytes(oldCopy), "old text\r\n");
    EXPECT_EQ(box, "Cannot write to file r.txt !\nThe file may be damaged or missing.\nThe whole text is kept in:\n" +
                       newCopy + "\nThe file's old content is kept in:\n" + oldCopy);
  }
}

namespace {

// A write over the start of a file that has content fails (what a failing disk does once the
// file has grown); every other write goes through.
BOOL WINAPI FailingOverwrite(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD done, LPOVERLAPPED overlapped) {
  if (SetFilePointer(file, 0, nullptr, FILE_CURRENT) == 0 && GetFileSize(file, nullptr) > 0) {
    *done = 0;
    SetLastError(ERROR_CRC);
    return FALSE;
  }
  return WriteFile(file, bytes, count, done, overlapped);
}

}  // namespace

TEST(SafeSave, InPlaceWriteGrowsTheFileFirstAndNamesTheFullCopyWhenItStops) {
  InProcessVorna app;
  FileCallsRestored restored;
  const std::vector<std::string> temporaryBefore = TemporaryFiles(SystemTemporaryFolder());
  {
    // A full disk: the file cannot grow to the new length, and stays as it was.
    vt::SmallDisk disk(app.folder(), "small", 64 * 1024);
    if (!disk.ok()) GTEST_SKIP() << "no tmpfs could be mounted here (needs root under Wine)";
    const std::string path = disk.File("full.txt");
    const std::string old = "old text\r\n" + std::string(8000, 'o');
    vt::WriteBytes(path, old);
    Drop(app, path);
    Edit(std::string(200000, 'b'));
    std::string box;
    vt::ScriptRun run = SaveOn(false, &box);
    EXPECT_EQ(run.strays, 0);
    EXPECT_EQ(box, "Cannot write to file full.txt !");
    EXPECT_EQ(vt::ReadBytes(path), old);
    EXPECT_EQ(vt::FolderEntries(disk.path()), std::vector<std::string>{"full.txt"});
    EXPECT_EQ(TemporaryFiles(SystemTemporaryFolder()), temporaryBefore);  // the full copy is gone again
    EXPECT_TRUE(vt::Modified());
  }
  // The write stops once the old content is being overwritten: the message names the full copy.
  const std::string path = app.folder().File("broken.txt");
  vt::WriteBytes(path, "old text\r\n");
  Drop(app, path);
  Edit("a new text that is longer than the old one\r\n");
  OsWin2000Plus = false;
  FileCalls.writeFile = FailingOverwrite;
  std::string box;
  vt::ScriptRun run = RunScript(IDM_SAVE, {Press(IDOK, &box)});
  FileCalls = SystemFileCalls();
  OsWin2000Plus = true;
  EXPECT_EQ(run.strays, 0);
  std::vector<std::string> copies = TemporaryFiles(app.folder().path());
  ASSERT_EQ(copies.size(), 1u);
  const std::string copy = app.folder().File(copies[0]);
  EXPECT_EQ(vt::ReadBytes(copy), "a new text that is longer than the old one\r\n");
  EXPECT_EQ(box, "Cannot write to file broken.txt !\nThe file may be damaged or missing.\nThe whole text is kept in:\n" + copy);
  EXPECT_TRUE(vt::Modified());
  DeleteFileA(copy.c_str());
}

TEST(SafeSave, FileWithASecondNameIsWrittenInPlaceSoEveryNameShowsTheNewText) {
  InProcessVorna app;
  vt::TempFolder folder;
  const std::string path = folder.File("a.txt"), other = folder.File("b.txt");
  vt::WriteBytes(path, "old text\r\n");
  if (!vt::RunUnixShell("ln '" + vt::UnixPath(path) + "' '" + vt::UnixPath(other) + "'"))
    GTEST_SKIP() << "no hard link can be made from the Unix side here";
  Drop(app, path);
  Edit("new\r\n");
  const ULONGLONG before = FileIndex(path);
  vt::ScriptRun run = RunScript(IDM_SAVE);
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(vt::ReadBytes(path), "new\r\n");
  EXPECT_EQ(vt::ReadBytes(other), "new\r\n");
  EXPECT_EQ(FileIndex(path), before);
  EXPECT_EQ(Sorted(vt::FolderEntries(folder.path())), (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_FALSE(vt::Modified());
}

namespace {

// A reparse point as Windows reports a symbolic link (Wine shows a link as the file it names).
DWORD WINAPI AsReparsePoint(LPCSTR path) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes == INVALID_FILE_ATTRIBUTES ? attributes : attributes | FILE_ATTRIBUTE_REPARSE_POINT;
}

}  // namespace

TEST(SafeSave, ReparsePointIsWrittenInPlaceSoWhatItNamesGetsTheNewText) {
  InProcessVorna app;
  FileCallsRestored restored;
  vt::TempFolder folder;
  const std::string path = folder.File("link.txt");
  vt::WriteBytes(path, "old text that is longer\r\n");
  Drop(app, path);
  Edit("new\r\n");
  const ULONGLONG before = FileIndex(path);
  FileCalls.getFileAttributes = AsReparsePoint;
  vt::ScriptRun run = RunScript(IDM_SAVE);
  FileCalls = SystemFileCalls();
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(FileIndex(path), before);
  EXPECT_EQ(vt::ReadBytes(path), "new\r\n");
  EXPECT_EQ(vt::FolderEntries(folder.path()), std::vector<std::string>{"link.txt"});
  EXPECT_FALSE(vt::Modified());
}

namespace {

WNDPROC ViewProc;

// An edit view whose text cannot be fetched.
LRESULT CALLBACK GivesNoText(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETTEXT) return 0;
  return CallWindowProcA(ViewProc, window, message, wParam, lParam);
}

}  // namespace

TEST(SafeSave, ViewThatGivesNoTextIsNeverSavedAsAnEmptyFile) {
  InProcessVorna app;
  const std::string path = app.folder().File("kept.txt");
  vt::WriteBytes(path, "kept text\r\n");
  Drop(app, path);
  Edit("new\r\n");
  ViewProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(EditView, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GivesNoText)));
  std::string box;
  vt::ScriptRun run = RunScript(IDM_SAVE, {Press(IDOK, &box)});
  SetWindowLongPtrA(EditView, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ViewProc));
  EXPECT_EQ(run.strays, 0);
  EXPECT_EQ(box, "Cannot write to file kept.txt !");
  EXPECT_EQ(vt::ReadBytes(path), "kept text\r\n");
  EXPECT_TRUE(vt::Modified());
}

TEST(SafeSave, SettingsFileIsKnownByItsLongNameWhenTheProgramStartedFromItsShortName) {
  vt::TempFolder parent;
  const std::string longFolder = parent.File("Program Folder With A Long Name");
  ASSERT_TRUE(CreateDirectoryA(longFolder.c_str(), nullptr));
  char shortFolder[MAX_PATH];
  DWORD length = GetShortPathNameA(longFolder.c_str(), shortFolder, sizeof shortFolder);
  ASSERT_GT(length, 0u);
  ASSERT_STRNE(shortFolder, longFolder.c_str());
  const std::string ini = longFolder + "\\vorna.ini";
  vt::WriteBytes(ini, "[USERDEFINED]\r\nAppF1=calc\r\n");
  {
    InProcessVorna app("", (std::string(shortFolder) + "\\").c_str(), nullptr);
    Drop(app, ini);
    Edit("[USERDEFINED]\r\nAppF1=charmap\r\n");
    vt::ScriptRun run = RunScript(IDM_SAVE);
    EXPECT_EQ(run.strays, 0);
    EXPECT_STREQ(Settings.AppF1, "charmap");  // taken over at once, as the settings file
  }
  DeleteFileA(ini.c_str());
  RemoveDirectoryA(longFolder.c_str());
}

TEST(LoadFailure, AtStartUpLeavesAnEmptyTextWithoutANameSoThatSavingAsksForOne) {
  FileCallsRestored restored;
  struct Case {
    const char* title;
    const char* name;
    std::string bytes;
    const char* message;  // "" for none
    bool memoryLimit, oldSystem;
    ReadCall read;
  } const cases[] = {
      {"missing", "missing.txt", "", "Could not open file", false, false, nullptr},
      {"memory", "big.txt", std::string(100000, 'x'), "Memory Error", true, false, nullptr},
      {"handed off before Windows 2000, no alternative editor", "crossing.txt", std::string(29000, '\n'), "", false,
       true, nullptr},
      {"read fails (a locked range)", "locked.txt", "locked text\r\n", "Could not open file", false, false, ReadFails},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::string path;
    InProcessVorna app("", nullptr, [&](const vt::TempFolder& folder) {
      path = folder.File(c.name);
      if (!c.bytes.empty()) vt::WriteBytes(path, c.bytes);
    });
    Settings.AppF7F8[0] = 0;
    BufferLimit limit(WorkBufferStore, c.memoryLimit ? WorkBufferStore.capacity : INT32_MAX);
    OsWin2000Plus = !c.oldSystem;
    FileCalls.readStream = c.read ? c.read : SystemFileCalls().readStream;
    // The request as the new main window posts it for a file named on the command line.
    std::snprintf(DocumentPath, sizeof DocumentPath, "\"%s\"", path.c_str());
    std::snprintf(PendingOpen.path, sizeof PendingOpen.path, "%s", DocumentPath);
    PendingOpen.source = OpenFrom::CommandLine;
    std::string box;
    std::vector<vt::DialogStep> steps;
    if (c.message[0]) steps.push_back(Press(IDOK, &box));
    vt::ScriptRun run = RunScript(IDM_OPEN, steps);
    OsWin2000Plus = true;
    FileCalls = SystemFileCalls();
    EXPECT_EQ(run.strays, 0);
    EXPECT_EQ(box.substr(0, std::strlen(c.message)), c.message);
    EXPECT_STREQ(DocumentPath, "");
    EXPECT_EQ(vt::WindowText(app.main()), WindowTitle);
    EXPECT_EQ(ViewText(), "");
    // Saving asks for a name instead of writing over the file.
    std::string dialog;
    run = RunScript(IDM_SAVE, {[&](HWND window) {
                      dialog = vt::WindowText(window);
                      vt::ClickButton(window, IDCANCEL);
                    }});
    EXPECT_EQ(run.handled, 1);
    EXPECT_NE(dialog.find("Save"), std::string::npos) << dialog;
    if (!c.bytes.empty()) {
      EXPECT_EQ(vt::ReadBytes(path), c.bytes);
    }
  }
}

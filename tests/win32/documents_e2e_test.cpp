// End-to-end: vorna.exe started in a temporary folder with files, driven through its window
// messages and dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "support/unix_shell.h"
#include "support/vorna_driver.h"

using vt::TempFolder;
using vt::VornaProcess;

namespace {

// A file size the working buffers of the 32-bit program take but its edit view does not. The
// program is large address aware: with the 4 GB a 64-bit Windows (and Wine) gives it, the
// buffers hold 2.5 times 640 MB, and the view's two UTF-16 copies of it do not fit beside them.
constexpr long long VIEW_OVERFLOW_SIZE = 640LL * 1024 * 1024;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Starts the program on a file and waits until the file's text is shown.
struct Opened {
  Opened(const TempFolder& folder, const std::string& name, const std::string& bytes, const std::string& exe = "vorna.exe")
      : path(folder.File(name)) {
    vt::WriteBytes(path, bytes);
    process.reset(new VornaProcess(folder.path(), Quoted(path), exe));
    EXPECT_TRUE(process->WaitForMainWindow());
    EXPECT_TRUE(process->Sync());  // the load posted at start-up has run
  }
  std::string path;
  std::unique_ptr<VornaProcess> process;
};

// Types text at the caret as the user would (the text becomes modified).
void Type(VornaProcess& p, const std::string& text) {
  for (char c : text) SendMessageA(p.edit(), WM_CHAR, static_cast<unsigned char>(c), 1);
}

// Answers the next message box of the process with a button; returns its text.
std::string Answer(VornaProcess& p, int button) {
  HWND box = vt::WaitForDialog(p.id());
  EXPECT_NE(box, nullptr);
  if (!box) return std::string();
  std::string text = vt::MessageBoxText(box);
  vt::ClickButton(box, button);
  vt::WaitFor([&] { return !IsWindow(box); });
  return text;
}

}  // namespace

struct LoadCase {
  const char* name;
  std::string bytes;
  std::string shown;
  std::string saved;  // when it differs from bytes: one lone LF makes the whole text Linux format
};

TEST(DocumentsE2E, LoadsEachFormatAndSavesItBackUnchanged) {
  const LoadCase cases[] = {
      {"lf.txt", "one\ntwo\n", "one\r\ntwo\r\n", ""},
      {"crlf.txt", "one\r\ntwo\r\n", "one\r\ntwo\r\n", ""},
      {"mixed.txt", "one\r\ntwo\nthree", "one\r\ntwo\r\nthree", "one\ntwo\nthree"},
      {"lonecr.txt", "a\rb\r\n", "a\rb\r\n", ""},
      {"empty.txt", "", "", ""},
  };
  TempFolder folder;
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Opened opened(folder, c.name, c.bytes);
    VornaProcess& p = *opened.process;
    EXPECT_EQ(p.Text(), c.shown);
    EXPECT_FALSE(p.Modified());
    EXPECT_EQ(p.Caption(), std::string("Vorna - ") + c.name);
    vt::WriteBytes(opened.path, "changed on disk");
    p.Post(IDM_SAVE);
    EXPECT_EQ(Answer(p, IDYES), opened.path + "\nwas changed by another program since it was opened or saved.\nOverwrite it?");
    ASSERT_TRUE(p.Sync());
    EXPECT_EQ(vt::ReadBytes(opened.path), c.saved.empty() ? c.bytes : c.saved);  // in the format it was read in
    p.Send(IDM_EXIT);
    EXPECT_EQ(p.WaitForExit(), 0u);
  }
}

TEST(DocumentsE2E, SavesInTheOtherFormatOnRequest) {
  TempFolder folder;
  {
    Opened opened(folder, "unix.txt", "a\nb\n");
    opened.process->Send(IDM_FORMAT_PC);
    opened.process->Send(IDM_SAVE);
    EXPECT_EQ(vt::ReadBytes(opened.path), "a\r\nb\r\n");
  }
  {
    Opened opened(folder, "dos.txt", "a\r\nb\r\r\nc\rd\r");
    opened.process->Send(IDM_FORMAT_LINUX);
    opened.process->Send(IDM_SAVE);
    EXPECT_EQ(vt::ReadBytes(opened.path), "a\nb\nc\nd\n");
  }
}

TEST(DocumentsE2E, NulBytesShowAsBlanksAndSavingAsksFirst) {
  TempFolder folder;
  std::string original("a\0b\r\0\nc", 7);
  Opened opened(folder, "zeros.bin", original);
  VornaProcess& p = *opened.process;
  EXPECT_EQ(p.Text(), "a b\r\nc");  // CR NUL LF is a line break, the other NUL a blank

  p.Post(IDM_SAVE);
  EXPECT_EQ(Answer(p, IDNO), "File will not be saved in its original format ! Save anyway ?");
  p.Send(IDM_NEW);  // a round trip through the message queue: the save has finished
  EXPECT_EQ(vt::ReadBytes(opened.path), original);
}

TEST(DocumentsE2E, NulFileSavedWithYesGetsBlanksAndIsNotAskedAgain) {
  TempFolder folder;
  Opened opened(folder, "zeros2.bin", std::string("x\0y\n", 4));
  VornaProcess& p = *opened.process;
  p.Post(IDM_SAVE);
  Answer(p, IDYES);
  EXPECT_TRUE(p.WaitUntil([&] { return vt::ReadBytes(opened.path) == "x y\n"; }));
  Type(p, "z");
  p.Send(IDM_SAVE);  // no question this time: Send would not return while a box is open
  EXPECT_EQ(vt::ReadBytes(opened.path), "zx y\n");
}

TEST(DocumentsE2E, CloseQuestionAnswers) {
  TempFolder folder;
  {  // Yes saves in place and ends the program
    Opened opened(folder, "b.txt", "text\r\n");
    VornaProcess& p = *opened.process;
    Type(p, "new ");
    EXPECT_TRUE(p.Modified());
    PostMessageA(p.main(), WM_CLOSE, 0, 0);
    EXPECT_EQ(Answer(p, IDYES), " Save modified Text  to b.txt ?");
    EXPECT_EQ(p.WaitForExit(), 0u);
    EXPECT_EQ(vt::ReadBytes(opened.path), "new text\r\n");
  }
  {  // No ends the program without saving
    Opened opened(folder, "c.txt", "text\r\n");
    VornaProcess& p = *opened.process;
    Type(p, "new ");
    PostMessageA(p.main(), WM_CLOSE, 0, 0);
    Answer(p, IDNO);
    EXPECT_EQ(p.WaitForExit(), 0u);
    EXPECT_EQ(vt::ReadBytes(opened.path), "text\r\n");
  }
  {  // Cancel keeps the window and the text
    Opened opened(folder, "d.txt", "text\r\n");
    VornaProcess& p = *opened.process;
    Type(p, "new ");
    PostMessageA(p.main(), WM_CLOSE, 0, 0);
    Answer(p, IDCANCEL);
    EXPECT_TRUE(p.Running());
    EXPECT_EQ(p.Text(), "new text\r\n");
    EXPECT_TRUE(p.Modified());
  }
}

TEST(DocumentsE2E, NewTextAsksWithoutFileName) {
  TempFolder folder;
  VornaProcess p(folder.path(), "");
  ASSERT_TRUE(p.WaitForMainWindow());
  EXPECT_EQ(p.Caption(), "Vorna v1.7");
  Type(p, "hello");
  PostMessageA(p.main(), WM_CLOSE, 0, 0);
  EXPECT_EQ(Answer(p, IDNO), "   Save modified Text  ?");
  EXPECT_EQ(p.WaitForExit(), 0u);
}

TEST(DocumentsE2E, ReloadKeepsCaretAndFirstVisibleLine) {
  TempFolder folder;
  std::string text;
  for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + "\r\n";
  Opened opened(folder, "long.txt", text);
  VornaProcess& p = *opened.process;
  SendMessageA(p.edit(), EM_LINESCROLL, 0, 120);
  LRESULT firstLine = SendMessageA(p.edit(), EM_GETFIRSTVISIBLELINE, 0, 0);
  ASSERT_GT(firstLine, 0);
  LRESULT caret = SendMessageA(p.edit(), EM_LINEINDEX, firstLine + 3, 0) + 2;  // a visible caret
  SendMessageA(p.edit(), EM_SETSEL, caret, caret);
  vt::WriteBytes(opened.path, "reloaded " + text);
  p.Post(IDM_RELOAD);
  ASSERT_TRUE(p.WaitUntil([&] { return p.Text().compare(0, 9, "reloaded ") == 0; }));
  p.Send(IDM_FORMAT_PC);  // let the load finish its last steps
  DWORD start, end;
  p.Selection(&start, &end);
  EXPECT_EQ(start, static_cast<DWORD>(caret));
  EXPECT_EQ(end, static_cast<DWORD>(caret));
  EXPECT_EQ(SendMessageA(p.edit(), EM_GETFIRSTVISIBLELINE, 0, 0), firstLine);
}

TEST(DocumentsE2E, WordWrapKeepsTextModifiedMarkAndCaret) {
  TempFolder folder;
  Opened opened(folder, "wrap.txt", "first line\r\nsecond line\r\n");
  VornaProcess& p = *opened.process;
  SendMessageA(p.edit(), EM_SETSEL, 5, 5);
  Type(p, "X");
  HWND before = p.edit();
  for (int round = 0; round < 2; ++round) {
    p.Send(IDM_WORDWRAP);
    EXPECT_NE(p.edit(), before);  // a new control with other styles
    before = p.edit();
    EXPECT_EQ(p.Text(), "firstX line\r\nsecond line\r\n");
    EXPECT_TRUE(p.Modified());
    DWORD start, end;
    p.Selection(&start, &end);
    EXPECT_EQ(start, 6u);
    LONG style = GetWindowLongA(p.edit(), GWL_STYLE);
    EXPECT_EQ((style & WS_HSCROLL) == 0, round == 0);
  }
}

TEST(DocumentsE2E, FileThatCannotBeWrittenIsReportedAndLeftIntact) {
  TempFolder folder;
  Opened opened(folder, "held.txt", "keep me\r\n");
  VornaProcess& p = *opened.process;
  Type(p, "edit ");
  // Another program holds the file open without sharing it for writing.
  HANDLE held = CreateFileA(opened.path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  p.Post(IDM_SAVE);
  EXPECT_EQ(Answer(p, IDOK), "Cannot write to file held.txt !");
  CloseHandle(held);
  EXPECT_EQ(vt::ReadBytes(opened.path), "keep me\r\n");
  EXPECT_TRUE(p.Modified());
  for (const std::string& name : vt::FolderEntries(folder.path()))
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;  // no temporary file left behind
}

TEST(DocumentsE2E, FileOfLoneLineFeedsDoublesWithoutHarm) {
  TempFolder folder;
  std::string lfs(40000, '\n');  // converts to 80000 bytes, beyond one and a half times the size
  Opened opened(folder, "lfs.txt", lfs);
  std::string expected;
  for (int i = 0; i < 40000; ++i) expected += "\r\n";
  EXPECT_EQ(opened.process->Text(), expected);
}

TEST(DocumentsE2E, CommandLineForms) {
  TempFolder folder;
  std::string path = folder.File("plain.txt");
  vt::WriteBytes(path, "plain");
  {  // a path without quotes
    VornaProcess p(folder.path(), path);
    ASSERT_TRUE(p.WaitForMainWindow());
    EXPECT_TRUE(p.WaitUntil([&] { return p.Text() == "plain"; }));
  }
  {  // a quoted path loses its quotes and what follows the closing quote
    VornaProcess p(folder.path(), Quoted(path) + " trailing");
    ASSERT_TRUE(p.WaitForMainWindow());
    EXPECT_TRUE(p.WaitUntil([&] { return p.Text() == "plain"; }));
  }
  {  // a window placement request: 40 pixels right of and below the asking window, same size
    VornaProcess p(folder.path(), "WP:10:20:810:620");
    ASSERT_TRUE(p.WaitForMainWindow());
    RECT r;
    GetWindowRect(p.main(), &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.right - r.left, 800);
    EXPECT_EQ(r.bottom - r.top, 600);
    EXPECT_EQ(p.Text(), "");
  }
  {  // a missing file: the message, then an empty text
    VornaProcess p(folder.path(), folder.File("missing.txt"));
    ASSERT_TRUE(p.WaitForMainWindow());
    EXPECT_EQ(Answer(p, IDOK), "Could not open file     \n" + folder.File("missing.txt") + " !");
    EXPECT_EQ(p.Caption(), "Vorna v1.7");
  }
  {  // a command line of 260 bytes or more is ignored
    VornaProcess p(folder.path(), std::string(300, 'x'));
    ASSERT_TRUE(p.WaitForMainWindow());
    p.Send(IDM_FORMAT_PC);
    EXPECT_EQ(p.Caption(), "Vorna v1.7");
    EXPECT_EQ(vt::FindDialog(p.id()), nullptr);
  }
}

namespace {

// A sparse file of `size` bytes (all zero): large, yet quick to make and to read.
std::string SparseFile(const TempFolder& folder, const std::string& name, long long size) {
  std::string path = folder.File(name);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER end;
  end.QuadPart = size;
  SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);
  return path;
}

long long FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace

TEST(DocumentsE2E, FileTooLargeForThirtyTwoBitsEndsInAMessageAndAnEmptyTextWithoutAName) {
  // Sparse: they cost no disk space.
  for (long long size : {2LL * 1024 * 1024 * 1024 + 4096, 5LL * 1024 * 1024 * 1024}) {
    SCOPED_TRACE(size);
    TempFolder folder;
    std::string path = SparseFile(folder, "huge.txt", size);
    VornaProcess p(folder.path(), Quoted(path));
    ASSERT_TRUE(p.WaitForMainWindow());
    HWND box = vt::WaitForDialog(p.id());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(vt::WindowText(box), "Memory Error");
    EXPECT_EQ(vt::MessageBoxText(box), "Memory Error");
    vt::ClickButton(box, IDOK);
    EXPECT_TRUE(p.WaitUntil([&] { return vt::FindDialog(p.id()) == nullptr; }));
    EXPECT_TRUE(p.Running());
    EXPECT_EQ(p.Text(), "");
    // The text shown is not the file's: it is not named after it, and Ctrl+S asks for a name.
    EXPECT_EQ(p.Caption(), "Vorna v1.7");
    p.Post(IDM_SAVE);
    HWND dialog = vt::WaitForDialog(p.id());
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(vt::WindowText(dialog).find("Save"), std::string::npos) << vt::WindowText(dialog);
    vt::ClickButton(dialog, IDCANCEL);
    EXPECT_TRUE(p.WaitUntil([&] { return vt::FindDialog(p.id()) == nullptr; }));
    EXPECT_EQ(FileSize(path), size);
    p.Kill();
  }
}

TEST(DocumentsE2E, FileTheViewCannotTakeWholeIsShownUnnamedAndNeverSavedOverTheFile) {
  TempFolder folder;
  // The working buffers take it (one and a half times its size and more), the edit view, which
  // holds twice its size as UTF-16 and copies it on the way in, does not.
  const long long size = VIEW_OVERFLOW_SIZE;
  std::string path = SparseFile(folder, "wide.txt", size);
  VornaProcess p(folder.path(), Quoted(path));
  ASSERT_TRUE(p.WaitForMainWindow());
  HWND box = vt::WaitForDialog(p.id(), 120000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(vt::MessageBoxText(box),
            "File too large to be shown whole     \n" + path + " !\nWhat is shown is a new text without a name.");
  vt::ClickButton(box, IDOK);
  ASSERT_TRUE(p.WaitUntil([&] { return vt::FindDialog(p.id()) == nullptr; }));
  EXPECT_EQ(p.Caption(), "Vorna v1.7");
  EXPECT_FALSE(p.Modified());
  EXPECT_LT(static_cast<long long>(GetWindowTextLengthA(p.edit())), size);
  // Ctrl+S asks for a name instead of writing over the file (after the question about the NUL
  // bytes, which the file is made of).
  p.Post(IDM_SAVE);
  EXPECT_EQ(Answer(p, IDYES), "File will not be saved in its original format ! Save anyway ?");
  HWND dialog = vt::WaitForDialog(p.id());
  ASSERT_NE(dialog, nullptr);
  std::string proposed = vt::DialogItemText(dialog, 1152);  // the file name field, an edit
  if (proposed.empty()) proposed = vt::DialogItemText(dialog, 1148);  // or a combo box
  EXPECT_EQ(proposed, "info.txt");  // the default name of a new text
  vt::ClickButton(dialog, IDCANCEL);
  EXPECT_TRUE(p.WaitUntil([&] { return vt::FindDialog(p.id()) == nullptr; }));
  EXPECT_EQ(FileSize(path), size);
}

namespace {

// Presses Ctrl and a letter as real keyboard input to the foreground window.
void PressCtrl(WORD key) {
  INPUT inputs[4] = {};
  WORD keys[4] = {VK_CONTROL, key, key, VK_CONTROL};
  for (int i = 0; i < 4; ++i) {
    inputs[i].type = INPUT_KEYBOARD;
    inputs[i].ki.wVk = keys[i];
    inputs[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
  }
  SendInput(4, inputs, sizeof(INPUT));
}

}  // namespace

TEST(DocumentsE2E, CtrlSSavesCtrlNEmptiesCtrlOAsksForAFile) {
  TempFolder folder;
  Opened opened(folder, "keys.txt", "abc\n");
  VornaProcess& p = *opened.process;
  SetForegroundWindow(p.main());
  ASSERT_TRUE(p.WaitUntil([&] { return GetForegroundWindow() == p.main(); }));
  Type(p, "X");
  PressCtrl('S');
  EXPECT_TRUE(p.WaitUntil([&] { return vt::ReadBytes(opened.path) == "Xabc\n"; }));
  EXPECT_TRUE(p.WaitUntil([&] { return !p.Modified(); }));

  PressCtrl('N');
  EXPECT_TRUE(p.WaitUntil([&] { return p.Caption() == "Vorna v1.7"; }));
  EXPECT_EQ(p.Text(), "");

  PressCtrl('O');
  HWND dialog = vt::WaitForDialog(p.id());
  ASSERT_NE(dialog, nullptr);
  vt::ClickButton(dialog, IDCANCEL);
  EXPECT_TRUE(p.WaitUntil([&] { return vt::FindDialog(p.id()) == nullptr; }));
}

namespace {

// Makes the program crash from outside: a thread of its own that starts at an address where
// there is no code.
void Crash(const VornaProcess& p) {
  HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, p.id());
  ASSERT_NE(process, nullptr);
  HANDLE thread = CreateRemoteThread(process, nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(0x10), nullptr, 0,
                                     nullptr);
  ASSERT_NE(thread, nullptr);
  CloseHandle(thread);
  CloseHandle(process);
}

std::vector<std::string> RecoveryFiles(const std::string& folder) {
  std::vector<std::string> found;
  for (const std::string& name : vt::FolderEntries(folder))
    if (name.rfind("Vorna recovered ", 0) == 0) found.push_back(name);
  return found;
}

// A recovery file's name: "Vorna recovered YYYY-MM-DD HH-MM-SS.txt".
bool IsRecoveryName(const std::string& name) {
  const std::string shape = "Vorna recovered 0000-00-00 00-00-00.txt";
  if (name.size() != shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == '0' ? !isdigit(static_cast<unsigned char>(name[i])) : name[i] != shape[i]) return false;
  return true;
}

}  // namespace

TEST(DocumentsE2E, CrashKeepsAModifiedTextInARecoveryFileThatTheNextStartNames) {
  TempFolder folder;
  {  // Not modified: the file has the text, nothing is written.
    Opened opened(folder, "same.txt", "same\n");
    Crash(*opened.process);
    EXPECT_EQ(opened.process->WaitForExit(), static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
    EXPECT_TRUE(RecoveryFiles(folder.path()).empty());
  }
  Opened opened(folder, "unix.txt", "one\ntwo\n");
  Type(*opened.process, "new ");
  Crash(*opened.process);
  EXPECT_EQ(opened.process->WaitForExit(), static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
  std::vector<std::string> kept = RecoveryFiles(folder.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(IsRecoveryName(kept[0])) << kept[0];
  EXPECT_EQ(vt::ReadBytes(folder.File(kept[0])), "new one\ntwo\n");  // in the document's format
  EXPECT_EQ(vt::ReadBytes(opened.path), "one\ntwo\n");

  // Every start names it until the user removes it.
  for (int start = 0; start < 2; ++start) {
    VornaProcess again(folder.path(), "");
    ASSERT_TRUE(again.WaitForMainWindow());
    EXPECT_EQ(Answer(again, IDOK), "Text that was not saved when Vorna ended was kept in:\n" + folder.File(kept[0]));
    again.Send(IDM_EXIT);
    EXPECT_EQ(again.WaitForExit(), 0u);
    EXPECT_EQ(RecoveryFiles(folder.path()), kept);
  }
}

TEST(DocumentsE2E, CrashInAProgramFolderThatTakesNoFileKeepsTheTextInTheTemporaryFolder) {
  TempFolder folder;
  Opened opened(folder, "a.txt", "text\r\n");
  Type(*opened.process, "more ");
  char temporary[MAX_PATH];
  GetTempPathA(sizeof temporary, temporary);
  const std::vector<std::string> before = RecoveryFiles(temporary);
  std::vector<std::string> kept;
  {
    vt::Immutable closed(folder.path());
    if (!closed.ok()) GTEST_SKIP() << "no immutable folder can be made here (needs root and chattr)";
    Crash(*opened.process);
    EXPECT_EQ(opened.process->WaitForExit(), static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
    EXPECT_TRUE(RecoveryFiles(folder.path()).empty());
  }
  for (const std::string& name : RecoveryFiles(temporary))
    if (std::find(before.begin(), before.end(), name) == before.end()) kept.push_back(name);
  ASSERT_EQ(kept.size(), 1u);
  const std::string path = std::string(temporary) + kept[0];
  EXPECT_EQ(vt::ReadBytes(path), "more text\r\n");
  DeleteFileA(path.c_str());  // the temporary folder is shared with every later start
}

/*
 * Helpers for tests that drive vorna.exe: a wait loop that keeps pumping this thread's messages,
 * temporary folders removed with their contents, byte-exact file reads and writes, and a process
 * wrapper. VornaProcess copies the program into a folder, starts it there, waits for its shown
 * main window, then reads and drives the edit view (child id 400) and status bar (child id 402)
 * with window messages. Every accessor of the view or bar depends on main_, which stays null until
 * WaitForMainWindow has found the window. Sync, WaitUntil and WaitForExit all wait through
 * WaitFor, so windows of the calling thread keep being serviced meanwhile.
 */
#include "support/vorna_driver.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace vt {

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    // The unsigned tick difference stays right across a GetTickCount wrap; one last check after
    // the timeout lets a condition that came true at the very end still count.
    if (GetTickCount() - start > timeoutMs) return condition();
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    // Sleeps up to 10 ms or until input arrives, so the loop does not spin.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

static void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      // Skipping these keeps the recursion from walking into the folder itself or its parent.
      if (name == "." || name == "..") continue;
      std::string full = path + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(full);
      } else {
        // A read-only file cannot be deleted, so its attributes are reset first.
        SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(full.c_str());
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  // Removes the folder once emptied; failures at any level are ignored.
  RemoveDirectoryA(path.c_str());
}

TempFolder::TempFolder() {
  char base[MAX_PATH];
  GetTempPathA(sizeof base, base);
  static unsigned counter = 0;
  for (;;) {
    char name[MAX_PATH];
    // Process id, a per-process counter and the tick count make the name unique; when creation
    // fails, the next turn tries again with a higher counter.
    std::snprintf(name, sizeof name, "%svorna-%lu-%u-%lu", base, GetCurrentProcessId(), ++counter, GetTickCount());
    if (CreateDirectoryA(name, nullptr)) {
      path_ = name;
      break;
    }
  }
}

TempFolder::~TempFolder() { RemoveTree(path_); }

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  // A file that cannot be opened gives an empty string.
  content << in.rdbuf();
  return content.str();
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

std::string VornaExe() {
  const char* configured = std::getenv("VORNA_EXE");
  if (configured && *configured) {
    std::string path = configured;
    if (path[0] == '/') {  // a Unix path from CTest: Wine's drive Z: is the Unix root
      for (char& c : path)
        if (c == '/') c = '\\';
      path = "Z:" + path;
    }
    return path;
  }
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof self);
  std::string path = self;
  // Without a backslash, find_last_of gives npos, npos + 1 wraps to 0, and the result is just
  // "vorna.exe".
  return path.substr(0, path.find_last_of('\\') + 1) + "vorna.exe";
}

VornaProcess::VornaProcess(const std::string& folder, const std::string& arguments, const std::string& exeName,
                           HANDLE standardOutput) {
  exePath_ = folder + "\\" + exeName;
  // FALSE lets the copy replace an earlier one of the same name.
  CopyFileA(VornaExe().c_str(), exePath_.c_str(), FALSE);
  std::string line = "\"" + exePath_ + "\"";
  if (!arguments.empty()) line += " " + arguments;
  // CreateProcessA may write into its command line, so it gets a writable, terminated copy.
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back(0);
  STARTUPINFOA startup;
  std::memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  // INVALID_HANDLE_VALUE sets STARTF_USESTDHANDLES with a null output and no inheritance; a null
  // handle sets no standard handles at all.
  bool inherit = standardOutput && standardOutput != INVALID_HANDLE_VALUE;
  if (standardOutput) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = inherit ? standardOutput : nullptr;
  }
  CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, inherit ? TRUE : FALSE, 0, nullptr, folder.c_str(), &startup,
                 &info_);
}

VornaProcess::~VornaProcess() {
  if (Running()) Kill();
  if (info_.hProcess) CloseHandle(info_.hProcess);
  if (info_.hThread) CloseHandle(info_.hThread);
}

HWND VornaProcess::WaitForMainWindow(DWORD timeoutMs) {
  WaitFor(
      [&] {
        // Shown, not only created: start-up shows the window once its children exist.
        main_ = FindTopLevel(info_.dwProcessId, "VORNA", true);
        return main_ != nullptr || !Running();
      },
      timeoutMs);
  // Waiting for input idle lets start-up finish before the test sends commands.
  if (main_) WaitForInputIdle(info_.hProcess, timeoutMs);
  return main_;
}

HWND VornaProcess::edit() const { return main_ ? GetDlgItem(main_, 400) : nullptr; }

std::string VornaProcess::Text() const {
  HWND view = edit();
  if (!view) return std::string();
  LRESULT length = SendMessageA(view, WM_GETTEXTLENGTH, 0, 0);
  // One extra byte holds the terminator; the resize trims to what WM_GETTEXT actually copied.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(view, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(std::strlen(text.c_str()));
  return text;
}

void VornaProcess::SetText(const std::string& text) {
  SendMessageA(edit(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool VornaProcess::Modified() const { return SendMessageA(edit(), EM_GETMODIFY, 0, 0) != 0; }

void VornaProcess::Selection(DWORD* start, DWORD* end) const {
  *start = *end = 0;
  SendMessageA(edit(), EM_GETSEL, reinterpret_cast<WPARAM>(start), reinterpret_cast<LPARAM>(end));
}

std::string VornaProcess::Caption() const { return WindowText(main_); }

std::string VornaProcess::StatusText(int part) const {
  HWND bar = main_ ? GetDlgItem(main_, 402) : nullptr;
  if (!bar) return std::string();
  constexpr SIZE_T room = 1024;
  // The bar's messages take pointers in the program's address space, so the buffer is allocated
  // there.
  void* remote = VirtualAllocEx(info_.hProcess, nullptr, room, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!remote) return std::string();
  std::string text;
  DWORD_PTR length = 0;
  // LOWORD holds the length; requiring it below room leaves space for the terminator.
  if (SendMessageTimeoutA(bar, SB_GETTEXTLENGTHA, static_cast<WPARAM>(part), 0, SMTO_ABORTIFHUNG, 5000, &length) &&
      LOWORD(length) < room &&
      SendMessageTimeoutA(bar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(remote),
                          SMTO_ABORTIFHUNG, 5000, &length)) {
    char local[room] = "";
    SIZE_T read = 0;
    // local starts zeroed and only room - 1 bytes are read, so its last byte stays a terminator.
    if (ReadProcessMemory(info_.hProcess, remote, local, room - 1, &read)) text = local;
  }
  VirtualFreeEx(info_.hProcess, remote, 0, MEM_RELEASE);
  return text;
}

void VornaProcess::Post(UINT id) { PostMessageA(main_, WM_COMMAND, id, 0); }

void VornaProcess::Send(UINT id) { SendMessageA(main_, WM_COMMAND, id, 0); }

bool VornaProcess::Sync(DWORD timeoutMs) {
  // Posted messages of one thread are handled in order: a marker posted now (the edit view made
  // read-only, which the program never does itself) shows when everything before it is done.
  HWND view = edit();
  if (!view) return false;
  PostMessageA(view, EM_SETREADONLY, TRUE, 0);
  // A destroyed view also ends the wait, so a closing program does not make Sync wait out the full
  // timeout.
  bool done = WaitFor([&] { return !IsWindow(view) || (GetWindowLongA(view, GWL_STYLE) & ES_READONLY); }, timeoutMs);
  // The marker is undone so later typing and setting of text still work.
  if (IsWindow(view)) SendMessageA(view, EM_SETREADONLY, FALSE, 0);
  return done;
}

bool VornaProcess::WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  return WaitFor(condition, timeoutMs);
}

DWORD VornaProcess::WaitForExit(DWORD timeoutMs) {
  // Stays STILL_ACTIVE when the process has not ended, since GetExitCodeProcess reports that code
  // then.
  DWORD code = STILL_ACTIVE;
  WaitFor([&] { return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0; }, timeoutMs);
  GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

bool VornaProcess::Running() const {
  return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

void VornaProcess::Kill() {
  TerminateProcess(info_.hProcess, 1);
  // Waiting up to 5 s lets Running report the end right after Kill.
  WaitForSingleObject(info_.hProcess, 5000);
}

}  // namespace vt

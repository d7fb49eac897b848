// Test support: temporary folders, files, waiting on conditions, and driving vorna.exe from
// another process through its windows and messages (its dialogs: support/dialog_driver.h).
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/dialog_driver.h"

namespace vt {

// Waits until `condition` holds, pumping this thread's messages; false after timeoutMs.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 10000);

// A fresh folder under the temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
bool FileExists(const std::string& path);
// Names of the entries of a folder (without "." and "..").
std::vector<std::string> FolderEntries(const std::string& folder);

// The built program (VORNA_EXE, a Unix path under Wine, or beside the test program).
std::string VornaExe();

// vorna.exe copied into a folder of its own and started there.
class VornaProcess {
 public:
  // Copies the program into `folder` as `exeName` and starts it with `arguments`; with
  // `standardOutput` as its standard output handle when one is given (INVALID_HANDLE_VALUE: no
  // standard handles at all).
  VornaProcess(const std::string& folder, const std::string& arguments, const std::string& exeName = "vorna.exe",
               HANDLE standardOutput = nullptr);
  ~VornaProcess();

  DWORD id() const { return info_.dwProcessId; }
  std::string exePath() const { return exePath_; }
  // Waits for the main window; null when the process ended first or the time ran out.
  HWND WaitForMainWindow(DWORD timeoutMs = 15000);
  HWND main() const { return main_; }
  HWND edit() const;

  std::string Text() const;
  void SetText(const std::string& text);
  bool Modified() const;
  void Selection(DWORD* start, DWORD* end) const;
  std::string Caption() const;
  // The text of one part of the status bar. Its messages carry pointers that the system does
  // not carry across processes: the text is read through memory taken in the program's process,
  // never into a buffer of this one (the program would write the text at that address in its own
  // memory: on its stack, a return address overwritten).
  std::string StatusText(int part) const;

  // Posts a menu command (returns at once, so dialogs it opens can be answered).
  void Post(UINT id);
  // Sends a menu command and waits for it to finish.
  void Send(UINT id);
  // Returns once every message posted to the program before this call has been handled.
  bool Sync(DWORD timeoutMs = 10000);
  // Waits until the window's text or state satisfies a condition.
  bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 10000);
  // Waits for the program to end; returns its exit code, or STILL_ACTIVE after the timeout.
  DWORD WaitForExit(DWORD timeoutMs = 15000);
  bool Running() const;
  void Kill();

 private:
  PROCESS_INFORMATION info_{};
  std::string exePath_;
  HWND main_ = nullptr;
};

}  // namespace vt

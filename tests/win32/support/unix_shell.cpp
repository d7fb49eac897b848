#include "support/unix_shell.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vt {

std::string UnixPath(const std::string& windowsPath) {
  using UnixName = char*(CDECL*)(LPCWSTR);
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  auto unixName = kernel ? reinterpret_cast<UnixName>(reinterpret_cast<void*>(
                               GetProcAddress(kernel, "wine_get_unix_file_name")))
                         : nullptr;
  if (!unixName) return std::string();
  int n = MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, nullptr, 0);
  std::vector<WCHAR> wide(static_cast<size_t>(n));
  MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide.data(), n);
  char* name = unixName(wide.data());
  if (!name) return std::string();
  std::string result = name;
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

bool StartUnixShell(const std::string& commandLine) {
  std::vector<char> writable(commandLine.begin(), commandLine.end());
  writable.push_back(0);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  // For a Unix program Wine fills the process information from values it never set: the
  // "handles" in it are whatever its stack held, and may be one of this process's own handles
  // (its standard output was seen among them). They are never closed.
  return CreateProcessA("Z:\\bin\\sh", writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info) != FALSE;
}

bool RunUnixShell(const std::string& command, DWORD timeoutMs) {
  // Wine starts a Unix program without a process handle to wait on: the command leaves its exit
  // status in a file, and the wait is for that file.
  TempFolder scratch;
  std::string status = scratch.File("status");
  std::string unixStatus = UnixPath(status);
  if (unixStatus.empty()) return false;
  std::string line = "/bin/sh -c \"" + command + " >/dev/null 2>&1; echo $? > '" + unixStatus + ".part'; mv '" +
                     unixStatus + ".part' '" + unixStatus + "'\"";
  if (!StartUnixShell(line)) return false;
  if (!WaitFor([&] { return FileExists(status); }, timeoutMs)) return false;
  return std::atoi(ReadBytes(status).c_str()) == 0;
}

SmallDisk::SmallDisk(const TempFolder& parent, const std::string& name, size_t bytes) : path_(parent.File(name)) {
  CreateDirectoryA(path_.c_str(), nullptr);
  unixPath_ = UnixPath(path_);
  if (unixPath_.empty()) return;
  mounted_ = RunUnixShell("mount -t tmpfs -o size=" + std::to_string(bytes) + " tmpfs '" + unixPath_ + "'");
}

SmallDisk::~SmallDisk() {
  if (!mounted_) return;
  // A file dialog may have made the folder the current one, which keeps it busy.
  char temp[MAX_PATH];
  if (GetTempPathA(sizeof temp, temp)) SetCurrentDirectoryA(temp);
  RunUnixShell("umount '" + unixPath_ + "' || umount -l '" + unixPath_ + "'");
}

Immutable::Immutable(const std::string& windowsPath) : unixPath_(UnixPath(windowsPath)) {
  if (unixPath_.empty()) return;
  set_ = RunUnixShell("chattr +i '" + unixPath_ + "'");
}

Immutable::~Immutable() {
  if (set_) RunUnixShell("chattr -i '" + unixPath_ + "'");
}

}  // namespace vt

// A stand-in for the outside programs the tests make Vorna start: it appends the command line it
// was given, and its arguments as the C runtime splits them, to "<its own path>.log" and ends.
//   cmd=<the whole command line>
//   arg=<argument 1> ... one line per argument after the program name
//   end
#include <windows.h>

#include <cstdlib>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char self[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
  if (n == 0 || n >= sizeof self) return 1;
  std::string record = std::string("cmd=") + GetCommandLineA() + "\n";
  for (int i = 1; i < __argc; ++i) record += std::string("arg=") + __argv[i] + "\n";
  record += "end\n";
  std::string log = std::string(self) + ".log";
  HANDLE file = CreateFileA(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}

#include "documents/settings_file.h"

#include <windows.h>

#include "core/common/strings.h"
#include "settings/process_values.h"

namespace {

using LongPathCall = DWORD(WINAPI*)(LPCSTR, LPSTR, DWORD);

// GetLongPathNameA where the system has it (not on the first Windows 95).
LongPathCall FindLongPathCall() {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (!kernel) return nullptr;
  return reinterpret_cast<LongPathCall>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetLongPathNameA")));
}

// The full path of an existing file with every part in its long form; the path as given when
// that cannot be had.
void FullLongPath(const char* path, char (&out)[MAX_PATH]) {
  char full[MAX_PATH];
  DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
  if (length == 0 || length >= sizeof full) vorna::CopyBounded(full, sizeof full, path);
  static const LongPathCall longPath = FindLongPathCall();
  length = longPath ? longPath(full, out, sizeof out) : 0;
  if (length == 0 || length >= sizeof out) vorna::CopyBounded(out, sizeof out, full);
}

}  // namespace

bool IsSettingsFile(const char* path) {
  char written[MAX_PATH], settings[MAX_PATH];
  FullLongPath(path, written);
  FullLongPath(SettingsFile, settings);
  return lstrcmpiA(written, settings) == 0;
}

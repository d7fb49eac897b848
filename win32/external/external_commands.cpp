/*
 * Starts outside programs and shell actions for the editor: a second instance of this program at
 * the current window's place, Explorer on the document's folder, the shell's properties sheet for
 * a file, and the hand-off of a document to another editor. It also reads the computer name from
 * the registry. The commands build their command lines in fixed buffers on the stack and pass them
 * to RunProgram, which trims them in place before starting them.
 */
#include "external/external_commands.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>

#include "core/common/strings.h"
#include "external/run_program.h"
#include "settings/settings_state.h"
#include "view/caption.h"
#include "view/document_state.h"
#include "view/edit_view.h"
#include "view/window_state.h"

void NewWindowCommand() {
  char exe[PATH_BUFFER];
  DWORD n = GetModuleFileNameA(nullptr, exe, sizeof exe);
  // Zero means the call failed, and a count that fills the buffer means the path was cut short, so
  // no instance is started in either case.
  if (n == 0 || n >= sizeof exe) return;
  RECT r;
  GetWindowRect(MainWindow, &r);
  // The window's screen rectangle follows the path as WP:left:top:right:bottom; a window from
  // (10,20) to (810,620) gives WP:10:20:810:620.
  char line[PATH_BUFFER + 64];
  // The path is quoted so that a folder with blanks cannot be taken for another program.
  std::snprintf(line, sizeof line, "\"%s\" WP:%d:%d:%d:%d", exe, static_cast<int>(r.left), static_cast<int>(r.top),
                static_cast<int>(r.right), static_cast<int>(r.bottom));
  RunProgram(line, SW_SHOWNORMAL);
}

void ExploreDocumentFolder() {
  char path[PATH_BUFFER];
  vorna::CopyBounded(path, sizeof path, DocumentPath);
  // Cuts the last backslash part while the path does not exist and is at least 4 characters long.
  // A missing "C:\a\gone.txt" becomes "C:\a" if that folder exists. A missing "C:\x" becomes "C:",
  // which has no backslash, so Explorer opens with no selection.
  while (std::strchr(path, '\\') && GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES && std::strlen(path) >= 4)
    *std::strrchr(path, '\\') = 0;
  char line[PATH_BUFFER + 64];
  // The path is quoted so that a folder with blanks or commas stays one selection.
  if (std::strchr(path, '\\'))
    std::snprintf(line, sizeof line, "explorer /n,/e,/select, \"%s\"", path);
  else
    std::snprintf(line, sizeof line, "explorer /n,/e,");
  RunProgram(line, SW_SHOWNORMAL);
}

void ShowFileProperties(const char* path) {
  // An empty path or a file that does not exist returns before the shell is called.
  // SEE_MASK_INVOKEIDLIST lets the "properties" verb be found among the shell's item verbs.
  if (!path[0] || GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return;
  SHELLEXECUTEINFOA info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_INVOKEIDLIST;
  info.lpVerb = "properties";
  info.lpFile = path;
  ShellExecuteExA(&info);
  UpdateCaption(path);
}

bool ReadComputerName(char* out) {
  out[0] = 0;
  // Tries the ActiveComputerName key first, then the ComputerName key, both under
  // ...\Control\ComputerName.
  const char* formats[2] = {"SYSTEM\\CurrentControlSet\\Control\\%s\\Active%s", "SYSTEM\\CurrentControlSet\\Control\\%s\\%s"};
  for (const char* format : formats) {
    char keyName[128];
    std::snprintf(keyName, sizeof keyName, format, "ComputerName", "ComputerName");
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyName, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) continue;
    char value[260];
    // One byte is held back so that a terminator fits after a value that is stored without one.
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    bool found = false;
    if (RegQueryValueExA(key, "ComputerName", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS &&
        size > 0) {
      value[size < sizeof value ? size : sizeof value - 1] = 0;
      value[sizeof value - 1] = 0;
      // A value equal to the key's own name, ignoring case, is not taken as a computer name. out
      // must hold PATH_BUFFER bytes and stays empty when false is returned.
      if (lstrcmpiA(value, "ComputerName") != 0) {
        vorna::CopyBounded(out, PATH_BUFFER, value);
        found = true;
      }
    }
    RegCloseKey(key);
    if (found) return true;
  }
  return false;
}

void HandOffLargeFile(const char* path) {
  // With no alternative editor set, nothing is started and the window stays open.
  if (!Settings.AppF7F8[0]) return;
  RunWithDocument(Settings.AppF7F8, path);
  if (GetWindowTextLengthA(EditView) == 0) PostMessageA(MainWindow, WM_CLOSE, 0, 0);
}

/*
 * Finds an alternative editor's path with read-only registry queries under HKLM. Both look-ups
 * read the key's value through ReadStringValue, which takes only string types and expands
 * environment variables, then match the executable name case-insensitively with an ASCII-only fold
 * table. Each look-up clears out first and again on any failure, so out is "" whenever it returns
 * false.
 */
#include "settings/program_defaults.h"

#include <windows.h>

#include <cstring>

#include "core/common/case_fold.h"
#include "core/common/strings.h"
#include "core/search/find_text.h"

namespace {

constexpr DWORD VALUE_BUFFER = 260;

// Built on the first call and kept; only A to Z are folded, so matching file names does not depend
// on the user's locale.
const vorna::CaseFoldTable& AsciiFold() {
  static const vorna::CaseFoldTable fold = vorna::MakeCaseFoldTable([](unsigned char c) {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  return fold;
}

// A string value of an open key into 260 bytes, its last byte forced to zero. False when it
// cannot be read or is empty.
bool ReadStringValue(HKEY key, const char* name, char (&value)[VALUE_BUFFER]) {
  DWORD size = VALUE_BUFFER, type = 0;
  std::memset(value, 0, sizeof value);
  LONG status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  // A value that fills all 260 bytes arrives without a terminator; this cuts it to 259 characters
  // instead.
  value[VALUE_BUFFER - 1] = 0;
  if (status != ERROR_SUCCESS || size == 0) return false;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return false;  // binary data is no command
  if (type == REG_EXPAND_SZ) {
    // "%ProgramFiles%\..." as newer systems register it: the variables are expanded; a value
    // that does not fit once expanded is not taken.
    char expanded[VALUE_BUFFER];
    DWORD needed = ExpandEnvironmentStringsA(value, expanded, VALUE_BUFFER);
    // The count includes the terminator, so a result of exactly 260 still fits; zero means the
    // expansion failed.
    if (needed == 0 || needed > VALUE_BUFFER) return false;
    std::memcpy(value, expanded, sizeof value);
    value[VALUE_BUFFER - 1] = 0;
  }
  return value[0] != 0;
}

}  // namespace

bool FindEditPlusPath(char* out) {
  out[0] = 0;
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Classes\\Editplus 2\\shell\\open\\command\\", 0,
                    KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return false;
  char value[VALUE_BUFFER];
  bool found = false;
  if (ReadStringValue(key, nullptr, value)) {
    const char* name = vorna::FindNoCase(value, "editplus.exe", AsciiFold());
    if (name) {
      // 12 is the length of "editplus.exe": "\"C:\\EP\\editplus.exe\" \"%1\"" becomes
      // "\"C:\\EP\\editplus.exe", dropping the arguments.
      value[name - value + 12] = 0;
      found = vorna::CopyBounded(out, VALUE_BUFFER, value);
    }
  }
  RegCloseKey(key);
  if (!found) out[0] = 0;
  return found;
}

bool FindAppPath(char* out, const char* executableName) {
  out[0] = 0;
  char keyName[VALUE_BUFFER + 64] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
  if (!vorna::CopyBounded(keyName + std::strlen(keyName), sizeof keyName - std::strlen(keyName), executableName))
    return false;
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyName, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  char value[VALUE_BUFFER];
  bool found = false;
  if (ReadStringValue(key, nullptr, value)) {
    // Only the part after the last backslash is compared, and cutting there leaves the folder
    // without a trailing backslash; a value with no backslash falls through to "Path".
    char* last = std::strrchr(value, '\\');
    if (last && vorna::FindNoCase(last, executableName, AsciiFold())) {
      *last = 0;
      found = vorna::CopyBounded(out, VALUE_BUFFER, value);
    }
  }
  if (!found && ReadStringValue(key, "Path", value)) found = vorna::CopyBounded(out, VALUE_BUFFER, value);
  RegCloseKey(key);
  if (!found) out[0] = 0;
  return found;
}

/*
 * Holds values set once per process: the instance, system version flags, directories, the settings
 * file and the case-fold table. InitProcessValues resets them. BuildCaseFoldTable replaces the
 * identity table with the user locale's lowercase mapping. DocumentsDirectory asks the shell once,
 * then returns the cached path.
 */
#include "settings/process_values.h"

#include <shlobj.h>

#include "core/common/strings.h"
#include "core/documents/paths.h"

HINSTANCE AppInstance;
bool OsWin9x, OsWin98, OsWinME, OsNT4, OsWin2000Plus, OsVistaPlus;
char ProgramDirectory[PATH_BUFFER];
char ProgramDrive[8];
char WindowsDirectory[PATH_BUFFER];
static char DocumentsFolder[PATH_BUFFER];
static bool DocumentsFolderAsked;
char SettingsFile[PATH_BUFFER];
bool SettingsWritable;
// Until start-up builds the real table every byte folds to itself.
vorna::CaseFoldTable CaseFoldTable = vorna::IdentityCaseFoldTable();

void InitProcessValues() {
  AppInstance = nullptr;
  OsWin9x = OsWin98 = OsWinME = OsNT4 = OsWin2000Plus = OsVistaPlus = false;
  ProgramDirectory[0] = ProgramDrive[0] = WindowsDirectory[0] = DocumentsFolder[0] = 0;
  DocumentsFolderAsked = false;
  SettingsFile[0] = 0;
  SettingsWritable = true;
  CaseFoldTable = vorna::IdentityCaseFoldTable();
}

void BuildCaseFoldTable() {
  // Each byte is lowercased on its own through LCMapStringA. A byte the call cannot map folds to
  // itself. Only the first output byte is used, though the buffer leaves room for more.
  CaseFoldTable = vorna::MakeCaseFoldTable([](unsigned char b) -> unsigned char {
    char source = static_cast<char>(b);
    char lower[3] = {0, 0, 0};
    if (LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, &source, 1, lower, sizeof lower) < 1) return b;
    return static_cast<unsigned char>(lower[0]);
  });
}

void GetShellFolderPath(HWND owner, int csidl, char* out) {
  // out stays empty if the allocator, the folder location or its path cannot be obtained.
  out[0] = 0;
  IMalloc* allocator = nullptr;
  if (SHGetMalloc(&allocator) != S_OK || !allocator) return;
  LPITEMIDLIST items = nullptr;
  if (SHGetSpecialFolderLocation(owner, csidl, &items) == S_OK && items) {
    char path[MAX_PATH];
    if (SHGetPathFromIDListA(items, path)) {
      vorna::CopyBounded(out, PATH_BUFFER, path);
      vorna::AdjustTrailingBackslash(out, 0);
    }
    // The item list is freed with the shell's allocator, which is then released.
    allocator->Free(items);
  }
  allocator->Release();
}

const char* DocumentsDirectory() {
  if (!DocumentsFolderAsked) {
    // The flag is set before the lookup, so a failed lookup is not retried and the empty path is
    // returned from then on.
    DocumentsFolderAsked = true;
    GetShellFolderPath(nullptr, CSIDL_PERSONAL, DocumentsFolder);
  }
  return DocumentsFolder;
}

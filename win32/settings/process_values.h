// Process-wide values found at start-up, before the settings are read, which the settings code
// reads too: the instance, the Windows version, the folders, the settings file, and the user's
// locale case map.
#pragma once
#include <windows.h>

#include "core/common/case_fold.h"

constexpr int PATH_BUFFER = MAX_PATH;
constexpr long LARGE_FILE_LIMIT = 57000;

extern HINSTANCE AppInstance;

// Windows version probe
extern bool OsWin9x, OsWin98, OsWinME, OsNT4, OsWin2000Plus, OsVistaPlus;

extern char ProgramDirectory[PATH_BUFFER];
extern char ProgramDrive[8];
extern char WindowsDirectory[PATH_BUFFER];
extern char SettingsFile[PATH_BUFFER];
extern bool SettingsWritable;

// The lower-case map of the user's locale, built once at start-up (BuildCaseFoldTable). Every
// case-insensitive comparison of substrings goes through it.
extern vorna::CaseFoldTable CaseFoldTable;

// Builds CaseFoldTable from the user's locale (start-up).
void BuildCaseFoldTable();

// Sets every value above to its value before start-up.
void InitProcessValues();

// The user's documents folder without a trailing backslash, or "". The shell is asked at the
// first call: only a settings file that cannot be written needs the folder, so start-up does not
// wait for the shell.
const char* DocumentsDirectory();

// A shell folder's path without a trailing backslash into out (PATH_BUFFER bytes), or "".
void GetShellFolderPath(HWND owner, int csidl, char* out);

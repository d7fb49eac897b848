#include "settings/process_values.h"

HINSTANCE AppInstance;
bool OsWin9x, OsWin98, OsWinME, OsNT4, OsWin2000Plus, OsVistaPlus;
char ProgramDirectory[PATH_BUFFER];
char ProgramDrive[8];
char WindowsDirectory[PATH_BUFFER];
char DocumentsDirectory[PATH_BUFFER];
char SettingsFile[PATH_BUFFER];
bool SettingsWritable;
// Until start-up builds the real table every byte folds to itself.
vorna::CaseFoldTable CaseFoldTable = vorna::IdentityCaseFoldTable();

void InitProcessValues() {
  AppInstance = nullptr;
  OsWin9x = OsWin98 = OsWinME = OsNT4 = OsWin2000Plus = OsVistaPlus = false;
  ProgramDirectory[0] = ProgramDrive[0] = WindowsDirectory[0] = DocumentsDirectory[0] = 0;
  SettingsFile[0] = 0;
  SettingsWritable = true;
  CaseFoldTable = vorna::IdentityCaseFoldTable();
}

void BuildCaseFoldTable() {
  CaseFoldTable = vorna::MakeCaseFoldTable([](unsigned char b) -> unsigned char {
    char source = static_cast<char>(b);
    char lower[3] = {0, 0, 0};
    if (LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, &source, 1, lower, sizeof lower) < 1) return b;
    return static_cast<unsigned char>(lower[0]);
  });
}

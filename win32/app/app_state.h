// Process-wide values of the application shell: start-up results and the main window.
#pragma once
#include <windows.h>

constexpr int PATH_BUFFER = MAX_PATH;
constexpr long LARGE_FILE_LIMIT = 57000;

extern HINSTANCE AppInstance;

// Windows version probe
extern bool OsWin9x, OsWin98, OsWinME, OsNT4, OsWin2000Plus, OsVistaPlus;

extern char ProgramDirectory[PATH_BUFFER];
extern char ProgramDrive[8];
extern char WindowsDirectory[PATH_BUFFER];
extern char DocumentsDirectory[PATH_BUFFER];
extern char SettingsFile[PATH_BUFFER];
extern bool SettingsWritable;

extern char WindowTitle[128];
extern char AboutTitle[128];
extern char AboutText[256];

extern HWND MainWindow;
extern HMENU MainMenu;
extern bool ClosingFlag;
extern bool ClosePromptQuiet;
extern HICON TrayIconHandle;
extern HMENU MRUSubMenus[32];
extern HMENU MRUListsMenu;

// Sets every value above to its value before start-up.
void InitAppState();

// Builds WindowTitle, AboutTitle and AboutText from ProgramCaption and the credit values.
void BuildProgramTexts();

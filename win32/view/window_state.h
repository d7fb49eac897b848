// Process-wide values of the main window: its handles, its title and About texts, and whether it
// is closing. The values found before start-up are in settings/process_values.h.
#pragma once
#include <windows.h>

#include "settings/process_values.h"

extern char WindowTitle[128];
extern char AboutText[256];

extern HWND MainWindow;
extern HMENU MainMenu;
extern bool ClosingFlag;
extern bool ClosePromptQuiet;
extern HICON TrayIconHandle;
extern HMENU MRUSubMenus[32];
extern HMENU MRUListsMenu;

// Sets every value above to its value before start-up.
void InitWindowState();

// Builds WindowTitle (also the About box's caption) and AboutText from ProgramCaption and the credit values.
void BuildProgramTexts();

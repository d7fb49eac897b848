/*
 * Defines the main window's process-wide values; InitWindowState resets them all, and
 * BuildProgramTexts fills the title and About text from Settings, so it must run after the
 * settings are read.
 */
#include "view/window_state.h"

#include <cstdio>
#include <cstring>

#include "settings/settings_state.h"

char WindowTitle[128];
char AboutText[256];
HWND MainWindow;
HMENU MainMenu;
bool ClosingFlag;
bool ClosePromptQuiet;
HICON TrayIconHandle;
HMENU MRUSubMenus[32];
HMENU MRUListsMenu;

void InitWindowState() {
  WindowTitle[0] = AboutText[0] = 0;
  MainWindow = nullptr;
  MainMenu = nullptr;
  ClosingFlag = false;
  ClosePromptQuiet = false;
  TrayIconHandle = nullptr;
  std::memset(MRUSubMenus, 0, sizeof MRUSubMenus);
  MRUListsMenu = nullptr;
}

void BuildProgramTexts() {
  // snprintf cuts an over-long caption so that the title always ends within its 128 bytes.
  std::snprintf(WindowTitle, sizeof WindowTitle, "%s %s", Settings.ProgramCaption, "v1.7");
  std::snprintf(AboutText, sizeof AboutText, "Small Text File Viewer\n\n%s %s", Settings.CreditLine1, Settings.CreditLine2);
}

/*
 * Names the document in the caption and status bar. With a path, the caption is the program
 * caption and the path, or just the file name when the status bar setting is on; without one, it
 * is the plain window title.
 */
#include "view/caption.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/common/strings.h"
#include "core/documents/paths.h"
#include "settings/settings_state.h"
#include "view/document_state.h"
#include "view/status_bar.h"
#include "view/window_state.h"

void UpdateCaption(const char* path) {
  char caption[PATH_BUFFER + 64];
  if (path[0]) {
    char name[PATH_BUFFER];
    vorna::CopyBounded(name, sizeof name, path);
    // The status bar setting shortens the caption to the file name; part 0 below still gets the
    // whole path.
    if (Settings.StatusBarSetting) vorna::FileNameOfPath(name);
    std::snprintf(caption, sizeof caption, "%s - %s", Settings.ProgramCaption, name);
  } else {
    vorna::CopyBounded(caption, sizeof caption, WindowTitle);
  }
  // The caption it has already is not set again: that costs the window system a round for nothing.
  char shown[sizeof caption];
  if (GetWindowTextA(MainWindow, shown, sizeof shown) <= 0 || std::strcmp(shown, caption) != 0)
    SetWindowTextA(MainWindow, caption);
  SetStatusText(0, path);
  ShowEncodingStatus();
}

void ShowEncodingStatus() { SetStatusText(2, EncodingStatusText()); }

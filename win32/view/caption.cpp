#include "view/caption.h"

#include <windows.h>

#include <cstdio>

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
    if (Settings.StatusBarSetting) vorna::FileNameOfPath(name);
    std::snprintf(caption, sizeof caption, "%s - %s", Settings.ProgramCaption, name);
  } else {
    vorna::CopyBounded(caption, sizeof caption, WindowTitle);
  }
  SetWindowTextA(MainWindow, caption);
  SetStatusText(0, path);
  ShowEncodingStatus();
}

void ShowEncodingStatus() { SetStatusText(2, EncodingStatusText()); }

// The document shown in the edit view and the pending open request.
#pragma once
#include <windows.h>

#include "view/window_state.h"

extern char DocumentPath[PATH_BUFFER];
extern bool LinuxFlag;
extern bool NulFlag;

// Who asked for the pending open.
enum class OpenFrom {
  Dialog,            // the open dialog asks for the file
  StartCommandLine,  // named on the command line, before the main window exists
  CommandLine,       // named on the command line, posted by the new main window
  Drop,              // dropped onto the window
  RecentFile,
  Favorite,
  SystemList,        // an entry of the system's recent lists
  Reload,
  SettingsFile,      // Options > vorna.ini
};

extern char PendingOpenPath[PATH_BUFFER];
extern OpenFrom OpenSource;
extern bool FromListFlag;
extern bool ReloadFlag;

void InitDocumentState();

// Posts the open request for `path` on behalf of `source`.
void PostOpenRequest(const char* path, OpenFrom source);

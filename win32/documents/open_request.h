// The pending open request: which file to open on whose behalf, as one value. PostOpenRequest
// sets it and posts IDM_OPEN; the open takes it. Its path stays afterwards: the open dialog
// starts with it.
#pragma once
#include "settings/process_values.h"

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

struct OpenRequest {
  char path[PATH_BUFFER];
  OpenFrom source;
};

// The source is Dialog while no request is pending (File > Open).
extern OpenRequest PendingOpen;

void InitOpenRequest();

// Posts the open request for `path` on behalf of `source`.
void PostOpenRequest(const char* path, OpenFrom source);

// An entry of the recent files or the favourites: its opening does not move it to the top of the
// recent files.
inline bool OpensFromList(OpenFrom source) { return source == OpenFrom::RecentFile || source == OpenFrom::Favorite; }

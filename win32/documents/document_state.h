// The document shown in the edit view and the pending open request.
#pragma once
#include <windows.h>

extern char DocumentPath[260];
extern char DocumentTitle[512];
extern bool LinuxFlag;
extern bool NulFlag;
extern char OpenDirectory[260];

extern char PendingOpenPath[260];
extern int OpenSource;  // 0 dialog, 1 command line (start-up), 2 command line, 3 drop, 4 recent,
                        // 5 favourite, 6 system list, 7 reload, 8 settings file
extern bool FromListFlag;
extern bool ReloadFlag;

extern char RecentFiles[7][260];
extern char Favorites[24][260];

void InitDocumentState();

// Posts the open request for `path` with the requester's code.
void PostOpenRequest(const char* path, int source);

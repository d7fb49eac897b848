/*
 * Holds the shown document's path, title and format flags, the recent and favourite lists, and the
 * single pending open request that the IDM_OPEN command consumes.
 */
#include "documents/document_state.h"

#include <cstring>

#include "app/app_state.h"
#include "core/documents/paths.h"
#include "resources/resource.h"

char DocumentPath[260];
char DocumentTitle[512];
bool LinuxFlag;
bool NulFlag;
char OpenDirectory[260];
char PendingOpenPath[260];
int OpenSource;
bool FromListFlag;
bool ReloadFlag;
char RecentFiles[7][260];
char Favorites[24][260];

void InitDocumentState() {
  DocumentPath[0] = DocumentTitle[0] = OpenDirectory[0] = PendingOpenPath[0] = 0;
  LinuxFlag = NulFlag = FromListFlag = ReloadFlag = false;
  OpenSource = 0;
  std::memset(RecentFiles, 0, sizeof RecentFiles);
  std::memset(Favorites, 0, sizeof Favorites);
}

// There is one pending slot: a second request posted before IDM_OPEN runs replaces the path and
// source of the first.
void PostOpenRequest(const char* path, int source) {
  vorna::CopyBounded(PendingOpenPath, sizeof PendingOpenPath, path);
  OpenSource = source;
  PostMessageA(MainWindow, WM_COMMAND, IDM_OPEN, 0);
}

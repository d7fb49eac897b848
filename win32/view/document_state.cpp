#include "view/document_state.h"

#include <cstring>

#include "core/common/strings.h"
#include "resources/resource.h"
#include "view/window_state.h"

char DocumentPath[PATH_BUFFER];
bool LinuxFlag;
bool NulFlag;
char PendingOpenPath[PATH_BUFFER];
OpenFrom OpenSource;
bool FromListFlag;
bool ReloadFlag;

void InitDocumentState() {
  DocumentPath[0] = PendingOpenPath[0] = 0;
  LinuxFlag = NulFlag = FromListFlag = ReloadFlag = false;
  OpenSource = OpenFrom::Dialog;
}

void PostOpenRequest(const char* path, OpenFrom source) {
  vorna::CopyBounded(PendingOpenPath, sizeof PendingOpenPath, path);
  OpenSource = source;
  PostMessageA(MainWindow, WM_COMMAND, IDM_OPEN, 0);
}

/*
 * Holds the one pending open request: PostOpenRequest stores its path and source, then posts
 * IDM_OPEN, whose handling reads PendingOpen later.
 */
#include "documents/open_request.h"

#include "core/common/strings.h"
#include "resources/resource.h"
#include "view/window_state.h"

OpenRequest PendingOpen;

void InitOpenRequest() {
  PendingOpen.path[0] = 0;
  PendingOpen.source = OpenFrom::Dialog;
}

void PostOpenRequest(const char* path, OpenFrom source) {
  vorna::CopyBounded(PendingOpen.path, sizeof PendingOpen.path, path);
  PendingOpen.source = source;
  PostMessageA(MainWindow, WM_COMMAND, IDM_OPEN, 0);
}

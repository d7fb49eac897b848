/*
 * Finds a dialog size near the main window's, shrunk until it is at most three quarters of the
 * desktop width and two thirds of its height, but never below the client area.
 */
#include "core/documents/dialog_size.h"

namespace vorna {

bool ComputeEnlargedDialogSize(int32_t desktopRight, int32_t desktopBottom, int32_t mainRight,
                               int32_t mainBottom, int32_t clientRight, int32_t clientBottom,
                               int32_t windowWidth, int32_t* width, int32_t* height) {
  if (clientRight == 0 || windowWidth == 0) return false;
  int64_t Dr = desktopRight, Db = desktopBottom, Mr = mainRight, Mb = mainBottom;
  if (!(clientRight + 16LL < Mr && clientBottom + 16LL < Mb)) return false;
  int64_t w, h;
  if (Mr + 64 < Dr && Mb + 64 < Db) {
    // Example: desktop 1920 x 1080, main 1000 x 700 and client 800 x 600 give 1016 x 716, which
    // already meets both bounds.
    w = Mr + 16;
    h = Mb + 16;
  } else {
    w = Mr - 16;
    h = Mb - 16;
  }
  for (;;) {
    if (w < clientRight || h < clientBottom) return false;
    if (3 * Dr >= 4 * w && 2 * Db >= 3 * h) break;
    w -= 4;
    h -= 2;
  }
  *width = static_cast<int32_t>(w);
  *height = static_cast<int32_t>(h);
  return true;
}

}  // namespace vorna

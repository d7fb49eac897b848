/*
 * Reads the command-line text into a request (nothing, a "WP:" placement rectangle or a file path)
 * and picks the main window's rectangle from the saved one or that placement, checked against the
 * screen. ParseCommandLine's placement is what PlaceMainWindow takes; the two share no state.
 */
#include "core/app/command_line.h"

#include <cstring>

#include "core/common/numbers.h"

namespace vorna {

CommandLineRequest ParseCommandLine(const char* text) {
  CommandLineRequest request;
  if (!text) return request;
  size_t length = std::strlen(text);
  // Under 260 bytes, the text and its terminator fit both work and path.
  if (length == 0 || length >= 260) return request;
  if (std::strncmp(text, "WP:", 3) == 0) {
    request.kind = CommandLineKind::Placement;
    char work[260];
    std::memcpy(work, text, length + 1);
    // Numbers are cut off from the end: "WP:10:20:300:400" gives bottom 400, right 300, top 20,
    // left 10; "WP:5" sets only bottom and the others stay 0.
    int32_t* order[4] = {&request.placement.bottom, &request.placement.right,
                         &request.placement.top, &request.placement.left};
    for (int n = 0; n < 4; ++n) {
      char* colon = std::strrchr(work, ':');
      if (!colon) break;
      *order[n] = ReadAtol(colon + 1);
      *colon = 0;
    }
    return request;
  }
  request.kind = CommandLineKind::File;
  std::memcpy(request.path, text, length + 1);
  return request;
}

WindowRect PlaceMainWindow(const ScreenRect& saved, const ScreenRect* placement,
                           bool haveDesktop, int32_t screenRight, int32_t screenBottom) {
  // 64-bit intermediates: hostile "WP:" numbers must not overflow the sums.
  int64_t x = saved.left, y = saved.top;
  int64_t width = static_cast<int64_t>(saved.right) - saved.left;
  int64_t height = static_cast<int64_t>(saved.bottom) - saved.top;
  if (placement) {
    // Example: left 100, top 100, right 500, bottom 400 give x 140, y 140, width 400, height 300.
    x = static_cast<int64_t>(placement->left) + 40;
    y = static_cast<int64_t>(placement->top) + 40;
    width = static_cast<int64_t>(placement->right) - placement->left;
    height = static_cast<int64_t>(placement->bottom) - placement->top;
  }
  WindowRect result;
  if (!haveDesktop) {
    result.x = 150;
    result.y = 200;
    result.width = static_cast<int32_t>(width);
    result.height = static_cast<int32_t>(height);
    if (width < 50 || width > INT32_MAX || height < 50 || height > INT32_MAX) {
      result.width = 640;
      result.height = 480;
    }
    return result;
  }
  const int64_t R = screenRight, B = screenBottom;
  // A size beyond 32 bits (a far negative left or top) would wrap when handed on: rejected too.
  bool rejected = width < 50 || height < 50 || width > INT32_MAX || height > INT32_MAX ||
                  x + width > R + 20 || y + height > (B - 14) + 20;
  if (rejected) {
    // Example on a 1920 x 1080 screen: width 1280, height 702, x 321, y 160.
    int32_t w = static_cast<int32_t>(2 * R / 3);
    int32_t h = static_cast<int32_t>(2 * B / 3 - 18);
    result.width = w;
    result.x = static_cast<int32_t>(R / 2 - w / 2 + 1);
    result.height = h;
    result.y = static_cast<int32_t>(B / 2 - h / 2 - 29);
    return result;
  }
  result.x = static_cast<int32_t>(x);
  result.y = static_cast<int32_t>(y);
  result.width = static_cast<int32_t>(width);
  result.height = static_cast<int32_t>(height);
  return result;
}

}  // namespace vorna

#pragma once
#include <cstdint>

namespace vorna {

struct ScreenRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

enum class CommandLineKind { None, Placement, File };

struct CommandLineRequest {
  CommandLineKind kind = CommandLineKind::None;
  ScreenRect placement;  // for Placement: the rectangle of the window that asked
  char path[260] = {};   // for File: the text as given (quotes and trailing blanks kept)
};

// Reads the command-line text (what follows the program name and its blanks). Texts of 0 or
// 260 and more bytes are ignored; "WP:" (case-sensitive) starts a placement request whose
// numbers are taken from the right: bottom, right, top, left; anything else is a file path.
CommandLineRequest ParseCommandLine(const char* text);

struct WindowRect {
  int32_t x = 0, y = 0, width = 0, height = 0;
};

// Where the main window goes: the saved rectangle, or 40 pixels right of and below the asking
// window with its size; rejected when smaller than 50 x 50 or reaching more than 20 pixels past
// the screen's right edge or the usable bottom (screen bottom - 14); a rejected rectangle becomes
// the default one. haveDesktop false: x 150, y 200, sizes as they were.
WindowRect PlaceMainWindow(const ScreenRect& saved, const ScreenRect* placement,
                           bool haveDesktop, int32_t screenRight, int32_t screenBottom);

}  // namespace vorna

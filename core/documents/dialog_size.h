#pragma once
#include <cstdint>

namespace vorna {

// Size of the first file dialog of a run, enlarged towards the main window's client size.
// desktopRight/Bottom: the desktop's client size; mainRight/Bottom: the main window's client
// size; clientRight/Bottom: the dialog's client size; windowWidth: the width of the dialog's
// window rectangle. Returns false to leave the dialog as the system made it.
bool ComputeEnlargedDialogSize(int32_t desktopRight, int32_t desktopBottom, int32_t mainRight,
                               int32_t mainBottom, int32_t clientRight, int32_t clientBottom,
                               int32_t windowWidth, int32_t* width, int32_t* height);

}  // namespace vorna

#pragma once

#include "core/settings/settings_values.h"

namespace vorna {

constexpr int PATH_LIST_RECENT = 0;     // RecentFiles
constexpr int PATH_LIST_FAVORITES = 1;  // Favorites

// Puts path first in a path list (PATH_LIST_RECENT or PATH_LIST_FAVORITES, count slots of it):
// a path equal (ignoring case) to slot i > 0 trades places with slot 0; a new path pushes the
// others down one place, the last being lost. A path beginning with a blank loses its leading
// blanks and tabs, in place. Returns 1 when the list changed; 0 for a null or empty path, a
// path already first, an unknown list or a count below 1. count is held to the list's size.
int AddToPathList(char* path, int count, int list, SettingsValues& values);

}  // namespace vorna

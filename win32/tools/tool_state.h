// Process-wide values of the text tools.
#pragma once
#include <windows.h>

#include "view/window_state.h"

// The file chosen for the last Base64 output; offered again by the next Base64 to File.
// Empty at start, kept for the run only (never stored in the settings file).
extern char Base64OutputPath[PATH_BUFFER];

// Sets every value above to its value before start-up.
void InitToolState();

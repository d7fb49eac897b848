// Process-wide values of the text tools.
#pragma once
#include <windows.h>

#include "settings/process_values.h"

// The file chosen for the last Base64 output; offered again by the next Base64 to File.
// Empty at start, kept for the run only (never stored in the settings file).
extern char Base64OutputPath[PATH_BUFFER];

// The numbering of the character table shown in the view: 0 when none is shown, odd decimal,
// even hexadecimal; a double click in the untouched table counts it up.
extern int CharTableMode;

// Sets every value above to its value before start-up.
void InitToolState();

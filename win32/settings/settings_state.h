// In-memory settings, named after their keys in vorna.ini.
#pragma once
#include <windows.h>

#include "core/settings/settings_values.h"

extern char ProgramCaption[17];
extern char CreditLine1[33];
extern char CreditLine2[33];

extern char AppF1[260], AppF2[260], AppF4[260], AppF7F8[260], AppF9[260], AppF10[260];
extern char TextFiles[512];
extern char MRULists[260];
extern bool MRUListsEnabled;
extern bool SaveWindowPosition;
extern char DefaultFileName[260];
extern int indentXML;
extern char QuoteChar;
extern char InsertStrings[9][260];

// "FND" and "FND0" to "FND6": the search text and the search history, most recent first.
extern char SearchText[255];
extern char SearchHistory[7][256];

// "WPOS": value[0..3] are left, top, right and bottom of the main window in screen pixels,
// value[4..11] carry no meaning; asRead keeps what the file held, so that an unchanged position
// is not written again.
extern vorna::PackedNumbers SavedWindowPos;

// Sets every value to its built-in value.
void InitSettingsState();

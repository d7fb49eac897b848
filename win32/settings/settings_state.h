// In-memory settings, named after their keys in vorna.ini.
#pragma once
#include <windows.h>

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
extern int SavedWindowPos[13];
extern char SearchText[255];          // "FND"
extern char SearchHistory[7][256];    // "FND0" to "FND6", most recent first  // entries 1..12 of "WPOS" at [0..11]; [12] their sum when read

// Sets every value to its built-in value.
void InitSettingsState();

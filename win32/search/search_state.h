// Process-wide values of the search commands.
#pragma once
#include <windows.h>
#include <commdlg.h>

// The common dialogs' ReplaceText (a Replace dialog this program does not use) would rename the
// replacement text below.
#undef ReplaceText

#include "settings/process_values.h"  // CaseFoldTable

// The "Match case" box of the Find and Replace dialogs; kept for the whole run, never stored.
extern bool MatchCase;
// Where the next search in the edit view starts; set to the end of each occurrence found.
extern LONG SearchPos;
// The replacement of the Replace dialog (up to 254 characters); empty at start.
extern char ReplaceText[255];
// The last line number entered in the Goto Line dialog; 1 at start.
extern LONG GotoLineNumber;
// Beeps sounded for searches that wrapped to the top of the text since the last Init.
extern int SearchBeepCount;

// Sets every value above to its value before start-up.
void InitSearchState();

// The beep of a search that wraps to the top of the text.
void SearchBeep();

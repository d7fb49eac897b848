// Find, Find Next, Replace and Goto Line.
#pragma once
#include <windows.h>

void FindCommand();
void FindNextCommand();
void ReplaceCommand();
void GotoLineCommand();
// Builds CaseFoldTable from the user's locale (start-up).
void BuildCaseFoldTable();

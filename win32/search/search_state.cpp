/*
 * Holds the values shared by the search commands. InitSearchState resets them all, and SearchBeep
 * counts each wrap beep.
 */
#include "search/search_state.h"

#include <cstring>

bool MatchCase;
LONG SearchPos;
char ReplaceText[255];
LONG GotoLineNumber = 1;
int SearchBeepCount;

void InitSearchState() {
  MatchCase = false;
  SearchPos = 0;
  std::memset(ReplaceText, 0, sizeof ReplaceText);
  GotoLineNumber = 1;
  SearchBeepCount = 0;
}

void SearchBeep() {
  ++SearchBeepCount;
  MessageBeep(MB_OK);
}

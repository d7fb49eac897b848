// Find, Find Next, Replace and Goto Line, their dialogs and the search history.
#pragma once
#include <windows.h>

// Menu commands.
void FindCommand();
void FindNextCommand();
void ReplaceCommand();
void GotoLineCommand();


// Puts SearchText at the top of SearchHistory (an entry equal without regard to case moves up).
void PushSearchTextToHistory();

// Fills the drop-down list of the Find dialog's combo box from SearchHistory, closing gaps and
// emptying exact duplicates in the history itself, and selects the first item.
void FillHistoryCombo(HWND combo);

// The text to propose for a search: the selection (2 to 64 characters) or the word of ASCII
// letters and digits at the caret (2 to 84 characters). True when there is one; it is then left
// zero-terminated at the start of WorkBuffer.
bool SearchTextFromView(HWND view);

// Searches pattern in the view's text from pos, wrapping once to the top with a beep, and selects
// the occurrence found (pos becomes its end, or 0 after a wrap). 1 found, 0 nothing found, -1 no
// memory for the copy of the text (reported) or an empty pattern.
int FindInView(HWND view, LONG& pos, const char* pattern);

// The modal dialogs "SEARCHDLG", "REPLACEDLG" and "GOTOLINEDLG". Each ends with IDOK once its
// values were taken, with 0 on Cancel.
INT_PTR CALLBACK FindDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ReplaceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GotoLineProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

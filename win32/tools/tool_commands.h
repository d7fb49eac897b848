// The inserts, the character table and standard output.
#pragma once
#include <windows.h>

extern int CharTableMode;

void InsertDate(bool shortForm);
void TypeText(const char* text);
void PrintCharsCommand();
int WriteToStdout();

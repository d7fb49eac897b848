// The inserts, the character table and standard output.
#pragma once
#include <windows.h>


void InsertDate(bool shortForm);
void TypeText(const char* text);
void PrintCharsCommand();
int WriteToStdout();

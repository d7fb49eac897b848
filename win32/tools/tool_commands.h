// The whole-text tools, inserts, character table and standard output.
#pragma once
#include <windows.h>

extern int CharTableMode;

void DecodeHtmlHex();
void RunDecoder(int kind);  // 0 script hex, 2 Base64 to text, 3 ROT13, 4 Base64 to file
void RemoveLineBreaks();
void InsertLineBreaks();
void RemoveQuoteChars();
void AlignXmlText();
void InsertDate(bool shortForm);
void TypeText(const char* text);
void PrintCharsCommand();
int WriteToStdout();

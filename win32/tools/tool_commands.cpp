#include "tools/tool_commands.h"


int CharTableMode;

// The text tools are wired in with their own work; until then their commands do nothing.
void DecodeHtmlHex() {}
void RunDecoder(int) {}
void RemoveLineBreaks() {}
void InsertLineBreaks() {}
void RemoveQuoteChars() {}
void AlignXmlText() {}
void InsertDate(bool) {}
void TypeText(const char*) {}
void PrintCharsCommand() {}
int WriteToStdout() { return 0; }

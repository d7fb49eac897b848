#include "tools/tool_commands.h"

int CharTableMode;

void InsertDate(bool) {}
void TypeText(const char*) {}
void PrintCharsCommand() {}
int WriteToStdout() { return 0; }

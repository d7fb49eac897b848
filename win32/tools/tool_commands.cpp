#include "tools/tool_commands.h"


int CharTableMode;

// The inserts, the character table and standard output are wired in with their own work; until
// then their commands do nothing.
void InsertDate(bool) {}
void TypeText(const char*) {}
void PrintCharsCommand() {}
int WriteToStdout() { return 0; }

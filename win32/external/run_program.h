// Starting outside programs.
#pragma once
#include <windows.h>

// Trims the command line in place (leading blanks and tabs, trailing blanks) and starts it with
// CreateProcessA; the handles are closed at once. True when the process was created.
bool RunProgram(char* commandLine, int show);

// Starts `program` with `path` as its argument: "%s \"%s\"" (the path quoted so that a path with
// blanks arrives as one argument), or the program alone for an empty path.
bool RunWithDocument(const char* program, const char* path);

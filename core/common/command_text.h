#pragma once
#include <string>

namespace vorna {

// Removes leading blanks and tabs and trailing blanks (spaces) in place.
void TrimCommandLine(char* text);

// The command line that starts `program` with a document: the program setting as written, a
// blank and the path in double quotes; the program alone when the path is empty.
std::string BuildDocumentCommandLine(const char* program, const char* path);

// A program path as one well-formed word of a command line: double quotes around it (or only an
// opening one) are removed, and the path is quoted whole when it has a blank.
std::string QuoteProgramPath(const std::string& path);

}  // namespace vorna

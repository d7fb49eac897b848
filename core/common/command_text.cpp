/*
 * Prepares command-line text: trims raw arguments in place, builds a document launch line, and
 * makes a program path one command-line word.
 */
#include "core/common/command_text.h"

#include <cstring>

namespace vorna {

void TrimCommandLine(char* text) {
  if (!text) return;
  size_t start = 0;
  while (text[start] == ' ' || text[start] == '\t') ++start;
  size_t n = std::strlen(text + start);
  // Moving n + 1 bytes carries the terminator along.
  std::memmove(text, text + start, n + 1);
  while (n > 0 && text[n - 1] == ' ') text[--n] = 0;
}

std::string BuildDocumentCommandLine(const char* program, const char* path) {
  std::string line = program ? program : "";
  if (path && *path) {
    line += " \"";
    line += path;
    line += '"';
  }
  return line;
}

std::string QuoteProgramPath(const std::string& path) {
  std::string bare = path;
  if (!bare.empty() && bare.front() == '"') bare.erase(0, 1);
  if (!bare.empty() && bare.back() == '"') bare.pop_back();
  // Example: "my tools/ed" comes back in quotes; "ed" comes back bare.
  if (bare.find(' ') == std::string::npos) return bare;
  return '"' + bare + '"';
}

}  // namespace vorna

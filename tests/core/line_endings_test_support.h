// Test support for the line-ending conversions: the byte-by-byte references.
#pragma once
#include <cstddef>
#include <string>

namespace vorna {

// Load-side conversion, one byte at a time exactly as the steps read.
inline size_t ReferenceToCrLf(std::string& destination, std::string& source, bool* linuxFlag,
                              bool* nulFlag) {
  *nulFlag = false;
  destination.clear();
  const size_t length = source.size();
  size_t i = 0;
  while (i < length) {
    char c = source[i];
    if (c == '\r') {
      if (i + 2 < length && source[i + 1] == 0 && source[i + 2] == '\n') {
        destination += '\r';
        source[i + 1] = '\r';
        i += 2;
        continue;
      }
      destination += '\r';
    } else if (c == '\n') {
      if (i == 0 || source[i - 1] != '\r') {
        *linuxFlag = true;
        destination += '\r';
      }
      destination += '\n';
    } else if (c == 0) {
      source[i] = ' ';
      *nulFlag = true;
      destination += ' ';
    } else {
      destination += c;
    }
    ++i;
  }
  return destination.size();
}

// Save-side conversion, one byte at a time; source[length] is the terminator.
inline std::string ReferenceToLf(const std::string& source) {
  std::string destination;
  const char* s = source.c_str();
  for (size_t i = 0; i < source.size(); ++i) {
    char c = s[i];
    if (c == '\r') {
      if (s[i + 1] == '\n' || s[i + 1] == '\r' ||
          (!destination.empty() && destination.back() == '\n'))
        continue;
      c = '\n';
    }
    destination += c;
  }
  return destination;
}

}  // namespace vorna

// Test support for the Decode menu: the percent-hex and script-hex steps as written.
#pragma once
#include <cstddef>
#include <string>

namespace vorna {

inline int LiteralHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The percent-hex steps as written: collapse "%25" from the start again after every removal,
// then decode; decoded zero bytes become blanks.
inline std::string LiteralPercentDecode(std::string text) {
  for (size_t at; (at = text.find("%25")) != std::string::npos;) text.erase(at + 1, 2);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() &&
        LiteralHexValue(text[i + 1]) >= 0 && LiteralHexValue(text[i + 2]) >= 0) {
      char b = static_cast<char>(LiteralHexValue(text[i + 1]) * 16 + LiteralHexValue(text[i + 2]));
      out += b ? b : ' ';
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

inline std::string LiteralScriptHexDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i + 6 <= text.size() && text[i] == '\\' && (text[i + 1] == 'u' || text[i + 1] == 'U') &&
        text[i + 2] == '0' && text[i + 3] == '0' && LiteralHexValue(text[i + 4]) >= 0 &&
        LiteralHexValue(text[i + 5]) >= 0) {
      char b = static_cast<char>(LiteralHexValue(text[i + 4]) * 16 + LiteralHexValue(text[i + 5]));
      out += b ? b : ' ';
      i += 5;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace vorna

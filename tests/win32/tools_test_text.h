// Test support for the text tools: text that every tool leaves as it is.
#pragma once
#include <string>

namespace tt {

// Lines "- k -" for k in [from, from + count): left alone by every tool (no escape, no letter, no
// Base64 line, no quote mark, no tag, short).
inline std::string Filler(int from, int count) {
  std::string text;
  for (int k = from; k < from + count; ++k) text += "- " + std::to_string(k) + " -\r\n";
  return text;
}

}  // namespace tt

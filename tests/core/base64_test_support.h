// Test support for the Base64 tools: direct implementations of the steps, for comparison.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/common/case_fold.h"
#include "core/search/find_text.h"

namespace vorna {

// Returns 0..63 for the alphabet, -1 for the skipped whitespace bytes, and -2 for everything else.
// '=' also gets -2, so padding ends a block.
inline int LiteralValue(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  if (c == 9 || c == 10 || c == 13 || c == 32) return -1;
  return -2;
}

// Unlike LiteralValue, this accepts '=', so a padded line still counts as Base64 even though
// decoding stops at the padding.
bool LiteralIsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/' || c == '=';
}

// consumed counts the characters read, including the one that stopped the block. discard is set
// once a byte is produced whose shifted value is zero.
struct LiteralBlock {
  std::string bytes;
  size_t consumed = 0;
  bool discard = false;
};

// One block over a zero-terminated text, character by character.
inline LiteralBlock LiteralDecodeBlock(const char* s) {
  LiteralBlock block;
  uint32_t accumulator = 0;
  int pending = 0;
  for (size_t i = 0;; ++i) {
    // Counting before the stop tests includes the stopping character. For example, "QQ==" decodes
    // 'A' (1040 >> 4 = 65) and stops at the first '=', giving consumed 3.
    ++block.consumed;
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == 0) break;
    // A single LF is skipped as whitespace; LF followed by LF or CR, a blank line, ends the block.
    // Reading s[i + 1] stays within the text because s[i] is not the terminator.
    if (c == '\n' && (s[i + 1] == '\n' || s[i + 1] == '\r')) break;
    int v = LiteralValue(c);
    if (v >= 0) {
      accumulator = (accumulator << 6) + static_cast<uint32_t>(v);
      pending += 6;
      if (pending >= 8) {
        pending -= 8;
        uint32_t shifted = accumulator >> pending;
        block.bytes += static_cast<char>(shifted & 0xFF);
        if (shifted == 0) block.discard = true;
      }
    } else if (v == -2) {
      break;
    }
  }
  return block;
}

// The text conversion step by step; a line over 512 characters is copied (and its marker words
// count), decoded zero bytes become blanks.
inline std::string LiteralDecodeText(const std::string& source, const CaseFoldTable& fold) {
  const char* s = source.c_str();
  const size_t length = source.size();
  bool discard = false;
  size_t read = 0;
  std::string out;
  // Each loop step copies one line whole, or decodes a block from the current position that may
  // run across several lines. "next" clears discard, and "crypto" or "image" then set it, so a
  // line containing both leaves it set.
  while (read < length) {
    size_t lf = source.find('\n', read);
    bool hasLf = lf != std::string::npos;
    size_t n = (hasLf ? lf : length) - read;
    std::string line = source.substr(read, n + (hasLf ? 1 : 0));
    if (FindNoCase(line.c_str(), "next", fold)) discard = false;
    if (FindNoCase(line.c_str(), "crypto", fold) || FindNoCase(line.c_str(), "image", fold)) discard = true;
    // A Base64 line has 4..512 characters before its LF, does not start with CR or LF, and uses
    // only Base64 characters up to a CR.
    bool base64 = n >= 4 && n <= 512 && line[0] != '\r' && line[0] != '\n';
    for (size_t k = 0; base64 && k < n; ++k) {
      if (hasLf && line[k] == '\r') break;
      if (!LiteralIsBase64Char(line[k])) base64 = false;
    }
    if (!base64) {
      out += line;
      read += line.size();
      continue;
    }
    LiteralBlock block = LiteralDecodeBlock(s + read);
    if (block.discard) discard = true;
    size_t consumed = block.consumed;
    // Traced for "QQ==": 3 becomes 2, the next pass starts at "==", that part is too short for
    // Base64 and is copied, and the result is "A==".
    if (consumed % 2 == 1 && consumed > 1) --consumed;
    read += consumed;
    if (!discard) out += block.bytes;
  }
  // Zero bytes become blanks only after the whole pass, so they never cut the output short.
  for (char& c : out) {
    if (c == 0) c = ' ';
  }
  return out;
}

}  // namespace vorna

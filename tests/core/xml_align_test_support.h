// Test support for Align XML: the three passes character by character.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorna {

// The three passes character by character, each looking at the characters around it.
inline std::string LiteralFormatXml(const std::string& input, int32_t& indentXML) {
  // The reset is written back into the caller's variable, so the caller sees the value actually
  // used.
  if (indentXML < 0 || indentXML > 20) indentXML = 2;
  std::string a;
  // Pass one drops blanks and tabs at the start of the text and after every '>' or line feed, runs
  // included; "<b> hello" becomes "<b>hello".
  bool afterMark = true;
  for (char c : input) {
    if (afterMark && (c == ' ' || c == '\t')) continue;
    a += c;
    afterMark = c == '>' || c == '\n';
  }
  auto at = [](const std::string& t, size_t j) { return j < t.size() ? t[j] : '\0'; };
  std::string b;
  long comments = 0;
  bool closeMark = false;
  for (size_t j = 0; j < a.size(); ++j) {
    char c = a[j];
    if (a.compare(j, 4, "<!--") == 0) ++comments;
    // A "-->" counts only at the character after it, so its own '>' still sees comments > 0 and
    // gets no line break after it.
    if (j >= 4 && a.compare(j - 3, 3, "-->") == 0) --comments;
    if (c == '\n') closeMark = false;
    // closeMark records a closing tag ("</" here, "/>" below) since the last break. Only then may
    // a break come before a following "</", so "<b>t</b>" stays whole but "</b></a>" splits.
    if (c == '<' && j > 0 && at(a, j + 1) == '/') closeMark = true;
    b += c;
    if (c == '>' && comments == 0) {
      if (j > 0 && a[j - 1] == '/') closeMark = true;
      if (at(a, j + 1) == '<' && (at(a, j + 2) != '/' || closeMark)) {
        b += "\r\n";
        closeMark = false;
      }
    }
  }
  // Indent 0 stops after the line breaks, so no line gets blanks.
  if (indentXML == 0) return b;
  std::string out;
  comments = 0;
  long lineBreaks = 0;
  int indentation = 0, overflow = 0;
  bool slashMark = false, commentEnd = false;
  // slashMark holds for the current line: any '/' or comment start keeps the next opening tag at
  // the same level. commentEnd, set by "-->", does the same and is cleared only at a line feed
  // followed by '<'.
  for (size_t j = 0; j < b.size(); ++j) {
    char c = b[j];
    if (b.compare(j, 4, "<!--") == 0) {
      ++comments;
      slashMark = true;
    }
    if (j >= 4 && b.compare(j - 3, 3, "-->") == 0) {
      --comments;
      commentEnd = true;
    }
    if (c == '/') slashMark = true;
    out += c;
    if (c != '\n') continue;
    ++lineBreaks;
    // Only lines after the second line break are indented, and only those that start with a tag
    // outside a comment that does not open a comment.
    if (lineBreaks >= 2 && comments == 0 && at(b, j + 1) == '<' && b.compare(j + 1, 4, "<!--") != 0) {
      if (at(b, j + 2) == '/') {
        if (overflow > 0) {
          --overflow;
        } else {
          indentation -= indentXML;
        }
      } else if (overflow == 0 && !slashMark && !commentEnd) {
        indentation += indentXML;
      }
      if (indentation < 0) indentation = 0;
      // Indentation is capped at 32 and each capped step adds to overflow. While overflow is
      // non-zero, opening tags add nothing and a closing tag spends one overflow instead of
      // stepping back.
      if (indentation > 32) {
        indentation = 32;
        ++overflow;
      }
      out += std::string(static_cast<size_t>(indentation), ' ');
    }
    if (at(b, j + 1) == '<') commentEnd = false;
    slashMark = false;
  }
  return out;
}

}  // namespace vorna

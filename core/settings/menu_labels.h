#pragma once
#include <cstddef>
#include <string>

namespace vorna {

// The text of Insert menu item `number` (1 to 9): the insert string, cut to its first 16
// characters and " ..." when it is longer than 20, then "\tCtrl+<number>".
std::string InsertMenuLabel(const char* insertString, int number);

// The text of the Rotate13 item: "&Rotate13", with "\tF4" when appF4 is "Rotate13" in any case.
std::string Rotate13Label(const char* appF4);

// Shortens a path used as a menu label, in place, to about maxLength characters: a label of
// fewer than maxLength characters stays; otherwise it keeps its start up to its fourth, third or
// second backslash (the longest that fits) or its first six characters, then "..." and the text
// from its last backslash; with no such cut, a label longer than maxLength + 3 becomes its first
// maxLength - 3 characters and "...". The label never grows.
void ShortenMenuLabel(char* label, size_t maxLength);

}  // namespace vorna

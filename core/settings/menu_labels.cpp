#include "core/settings/menu_labels.h"

#include <cstdio>
#include <cstring>

#include "core/common/strings.h"

namespace vorna {

std::string InsertMenuLabel(const char* insertString, int number) {
  std::string label(insertString ? insertString : "");
  if (label.size() > 20) label = label.substr(0, 16) + " ...";
  char shortcut[24];
  std::snprintf(shortcut, sizeof shortcut, "\tCtrl+%d", number);
  return label + shortcut;
}

std::string Rotate13Label(const char* appF4) {
  std::string label = "&Rotate13";
  if (appF4 && CompareNoCaseAscii(appF4, "Rotate13") == 0) label += "\tF4";
  return label;
}

void ShortenMenuLabel(char* label, size_t maxLength) {
  if (!label) return;
  const size_t length = std::strlen(label);
  if (length < maxLength) return;

  size_t backslash[5] = {};  // positions of the 1st to 4th backslash; 0 when missing
  size_t last = 0;
  int seen = 0;
  for (size_t i = 0; i < length; ++i) {
    if (label[i] != '\\') continue;
    if (seen < 4) backslash[++seen] = i;
    last = i;
  }
  const size_t tail = length - last;

  size_t cut = 0;
  for (int n = 4; n >= 2 && cut == 0; --n)
    if (backslash[n] > 0 && backslash[n] + tail < maxLength) cut = backslash[n];
  if (cut == 0 && last > 6 && 6 + tail < maxLength) cut = 6;

  if (cut > 0 && cut + 3 <= length) {
    // The dots take the three characters from cut on; the last backslash, if they cover it,
    // gives way to the text behind them.
    size_t from = (last >= cut && last < cut + 3) ? cut + 3 : last;
    std::memcpy(label + cut, "...", 3);
    if (from < length)
      std::memmove(label + cut + 3, label + from, length - from + 1);
    else
      label[cut + 3] = 0;
    return;
  }
  if (length > maxLength + 3 && maxLength >= 3) {
    std::memcpy(label + maxLength - 3, "...", 3);
    label[maxLength] = 0;
  }
}

}  // namespace vorna

/*
 * Reads and writes single values of the settings file through ProfileFile, builds numbered key
 * names and trims blanks; reads are cut at their first NUL and at `longest`, writes before their
 * first line break.
 */
#include "core/settings/settings_keys.h"

#include <cstdio>
#include <cstring>

namespace vorna {

std::string ReadSetting(ProfileFile& profile, const char* section, const char* key,
                        const char* absentValue, size_t longest) {
  std::string value = profile.Read(section, key, absentValue, longest);
  value.resize(std::strlen(value.c_str()));
  if (value.size() > longest) value.resize(longest);
  return value;
}

void WriteSetting(ProfileFile& profile, const char* section, const char* key, const char* value) {
  std::string text(value ? value : "");
  size_t lineBreak = text.find_first_of("\r\n");
  if (lineBreak != std::string::npos) text.resize(lineBreak);
  profile.Write(section, key, text.c_str());
}

std::string NumberedKey(const char* format, int number) {
  char key[32];
  // A key name longer than 31 characters is cut by snprintf.
  std::snprintf(key, sizeof key, format, number);
  return key;
}

std::string TrimLeading(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  return begin == std::string::npos ? std::string() : text.substr(begin);
}

std::string TrimBothEnds(const std::string& text) {
  std::string trimmed = TrimLeading(text);
  // Only spaces are trimmed at the end, tabs stay: "a\t " becomes "a\t".
  size_t end = trimmed.find_last_not_of(' ');
  trimmed.resize(end == std::string::npos ? 0 : end + 1);
  return trimmed;
}

}  // namespace vorna

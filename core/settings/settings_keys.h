#pragma once
#include <cstddef>
#include <string>

#include "core/settings/profile_file.h"

namespace vorna {

// The five sections of the settings file.
constexpr const char* SECTION_SETTINGS = "SETTINGS";
constexpr const char* SECTION_FILES = "FILES";
constexpr const char* SECTION_SPECIAL_FONT = "SpecialFont";
constexpr const char* SECTION_DEFAULT_FONT = "DefaultFont";
constexpr const char* SECTION_USER_DEFINED = "USERDEFINED";

// Reads one value: what the file holds (or absentValue), ending at its first NUL byte and never
// longer than `longest` characters, whatever the profile implementation returned.
std::string ReadSetting(ProfileFile& profile, const char* section, const char* key,
                        const char* absentValue, size_t longest);

// Writes one value. A line break in the value would start a new line in the file, so the value
// ends before its first CR or LF.
void WriteSetting(ProfileFile& profile, const char* section, const char* key, const char* value);

// A numbered key name such as "FAV01" or "LF0" from its printf format.
std::string NumberedKey(const char* format, int number);

// Leading blanks and tabs removed.
std::string TrimLeading(const std::string& text);

// Leading blanks and tabs and trailing blanks (spaces) removed.
std::string TrimBothEnds(const std::string& text);

}  // namespace vorna

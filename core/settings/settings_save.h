#pragma once
#include <cstdint>

#include "core/settings/profile_file.h"
#include "core/settings/settings_values.h"

namespace vorna {

// The writers below write unconditionally unless they say otherwise: the caller checks
// SettingsWritable where the program asks for it (every immediate write except Add to
// Favorites and the legacy-key moves of LoadUserDefined).

// The whole file at exit: nothing at all unless settingsWritable; then "USERDEFINED", "WPOS"
// (when SaveWindowPosition), "CRB", "CRT", the search history, "OPD", "OPF" (when not empty),
// the recent files, "FileTypes" and both fonts. The Windows side puts the main window's screen
// rectangle into SavedWindowPos.value[0..3] first (when GetWindowRect succeeds).
void SaveSettings(ProfileFile& profile, SettingsValues& values, bool settingsWritable);

// Section "USERDEFINED" in its fixed key order: "AppF1", "AppF2", "AppF4", "AppF7F8", "AppF9",
// "AppF10", "SaveWindowPosition", "DefaultFileName", "TextFiles", "MRULists", "indentXML",
// "ExitOnStartup" ("0"), "QuoteChar", "WordBreak", "Statusbar", the favourites, then the
// non-empty "INS01" to "INS09".
void WriteUserDefined(ProfileFile& profile, const SettingsValues& values);

// "FAV01" to "FAV24" for the non-empty favourites (entry n under the key with number n).
void WriteFavorites(ProfileFile& profile, const SettingsValues& values);

// "LF0" to "LF6" of "FILES" for the non-empty recent files.
void WriteRecentFiles(ProfileFile& profile, const SettingsValues& values);

// "FND" and all seven "FND0" to "FND6" (empty ones as empty values) of "SETTINGS".
void WriteSearchHistory(ProfileFile& profile, const SettingsValues& values);

// One number, formatted by "%d" ("WordBreak", "Statusbar").
void WriteIntSetting(ProfileFile& profile, const char* section, const char* key, int32_t value);

// key of "SETTINGS" as twelve "%05d" fields, written only when one of the twelve values differs
// from what the file holds (numbers.asRead); a value below 0 or above 30000 becomes 0, in memory
// as well. Afterwards asRead and the sum describe the written values.
void WritePackedNumbers(ProfileFile& profile, const char* key, PackedNumbers& numbers);

// "FT1" (the face name) and "FT2" (see FormatFontFields) of section. A record without a face
// name is the built-in stock font, which the file keeps by holding no font: both keys are
// removed, so that a font stored earlier does not come back at the next start.
void WriteFontSetting(ProfileFile& profile, const char* section, const FontRecord& font,
                      int32_t size);

// The built-in custom colours: background entries 0 to 14 and text entries 0 and 1; the other
// entries are left alone.
void SetDefaultCustomColors(SettingsValues& values);

// The value part of Set Default Settings and of every start: background (after the highlight
// rule with env.HighlightColor) and text colour, the custom colours, both fonts from the stock
// fonts of env, and both font sizes. The question, SpecialFontActive and the edit view are the
// Windows side's.
void ResetSettingsValues(SettingsValues& values, const SettingsEnvironment& env);

}  // namespace vorna

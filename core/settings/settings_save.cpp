/*
 * Writes SettingsValues back to the settings file and sets the built-in appearance values.
 * SaveSettings writes every section at exit; WriteUserDefined also serves the first run of
 * LoadSettings, and the section writers can be called on their own for immediate writes.
 * ResetSettingsValues runs at the start of every load, so its colours, fonts and sizes are what
 * keys absent from the file leave in place.
 */
#include "core/settings/settings_save.h"

#include <cstdio>
#include <string>

#include "core/common/highlight.h"
#include "core/settings/settings_keys.h"
#include "core/settings/value_rules.h"

namespace vorna {

namespace {

// Writes accept up to 30000 but ParsePackedNumbers reads back at most 29000: 29500 is written as
// "29500" and read as 0.
constexpr int32_t PACKED_WRITE_LIMIT = 30000;

// Built-in background custom colours as COLORREF values; the first equals
// BUILTIN_BACKGROUND_COLOR.
constexpr uint32_t BUILTIN_BACKGROUND_CUSTOM_COLORS[15] = {
    13434879, 10514224, 12255232, 10374663, 8421376,  5737262,  14811135, 8380415,
    10079436, 12382400, 16578242, 16697540, 11403263, 5645313,  8019741};

void CopyFont(FontRecord& destination, const FontRecord& source) {
  destination = source;
  // The copy ends the face name at byte 31, so an unterminated record still gives a string.
  destination.faceName[FACE_NAME_SIZE - 1] = 0;
}

}  // namespace

void WriteIntSetting(ProfileFile& profile, const char* section, const char* key, int32_t value) {
  char text[16];
  // Sixteen bytes hold any int32 in "%d" with its sign and the NUL.
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  WriteSetting(profile, section, key, text);
}

void WriteFavorites(ProfileFile& profile, const SettingsValues& values) {
  for (int i = 0; i < FAVORITES_COUNT; ++i)
    if (values.Favorites[i][0])
      WriteSetting(profile, SECTION_USER_DEFINED, NumberedKey("FAV%02d", i + 1).c_str(),
                   values.Favorites[i]);
}

void WriteRecentFiles(ProfileFile& profile, const SettingsValues& values) {
  for (int i = 0; i < RECENT_FILES_COUNT; ++i)
    if (values.RecentFiles[i][0])
      WriteSetting(profile, SECTION_FILES, NumberedKey("LF%d", i).c_str(), values.RecentFiles[i]);
}

void WriteSearchHistory(ProfileFile& profile, const SettingsValues& values) {
  WriteSetting(profile, SECTION_SETTINGS, "FND", values.SearchText);
  // All seven are written, empty ones too, so a shorter history replaces older entries in the
  // file.
  for (int i = 0; i < SEARCH_HISTORY_COUNT; ++i)
    WriteSetting(profile, SECTION_SETTINGS, NumberedKey("FND%d", i).c_str(),
                 values.SearchHistory[i]);
}

void WritePackedNumbers(ProfileFile& profile, const char* key, PackedNumbers& numbers) {
  bool changed = false;
  // Each field is compared, not the sum: 100 and 200 swapped to 200 and 100 still counts as a
  // change.
  for (int i = 0; i < PACKED_FIELD_COUNT; ++i) changed |= numbers.value[i] != numbers.asRead[i];
  if (!changed) return;
  std::string text;
  int32_t sum = 0;
  for (int i = 0; i < PACKED_FIELD_COUNT; ++i) {
    int32_t& value = numbers.value[i];
    if (value < 0 || value > PACKED_WRITE_LIMIT) value = 0;
    char field[16];
    // "%05d" gives five digits for 0 to 30000, e.g. 7 as "00007", so twelve fields make the 60
    // characters ParsePackedNumbers needs.
    std::snprintf(field, sizeof field, "%05d", static_cast<int>(value));
    text += field;
    // asRead and the sum now match what was written, so a second call without changes writes
    // nothing.
    numbers.asRead[i] = value;
    sum += value;
  }
  numbers.value[PACKED_FIELD_COUNT] = sum;
  WriteSetting(profile, SECTION_SETTINGS, key, text.c_str());
}

void WriteFontSetting(ProfileFile& profile, const char* section, const FontRecord& font,
                      int32_t size) {
  size_t length = 0;  // the record may come unterminated
  while (length < FACE_NAME_SIZE - 1 && font.faceName[length]) ++length;
  if (length == 0) {
    // A null value goes to ProfileFile::Write directly, bypassing WriteSetting, which would turn
    // it into an empty string.
    profile.Write(section, "FT1", nullptr);
    profile.Write(section, "FT2", nullptr);
    return;
  }
  WriteSetting(profile, section, "FT1", std::string(font.faceName, length).c_str());
  WriteSetting(profile, section, "FT2", FormatFontFields(font, size).c_str());
}

void WriteUserDefined(ProfileFile& profile, const SettingsValues& values) {
  const char* user = SECTION_USER_DEFINED;
  WriteSetting(profile, user, "AppF1", values.AppF1);
  WriteSetting(profile, user, "AppF2", values.AppF2);
  WriteSetting(profile, user, "AppF4", values.AppF4);
  WriteSetting(profile, user, "AppF7F8", values.AppF7F8);
  WriteSetting(profile, user, "AppF9", values.AppF9);
  WriteSetting(profile, user, "AppF10", values.AppF10);
  WriteIntSetting(profile, user, "SaveWindowPosition", values.SaveWindowPosition ? 1 : 0);
  WriteSetting(profile, user, "DefaultFileName", values.DefaultFileName);
  WriteSetting(profile, user, "TextFiles", values.TextFiles);
  WriteSetting(profile, user, "MRULists", values.MRULists);
  WriteIntSetting(profile, user, "indentXML", values.indentXML);
  // Always "0", so a saved file never stops the next start.
  WriteSetting(profile, user, "ExitOnStartup", "0");
  const char quote[2] = {values.QuoteChar, 0};
  WriteSetting(profile, user, "QuoteChar", quote);
  WriteIntSetting(profile, user, "WordBreak", values.WordWrapSetting);
  WriteIntSetting(profile, user, "Statusbar", values.StatusBarSetting ? 1 : 0);
  WriteFavorites(profile, values);
  for (int i = 0; i < INSERT_STRINGS_COUNT; ++i)
    if (values.InsertStrings[i][0])
      WriteSetting(profile, user, NumberedKey("INS%02d", i + 1).c_str(), values.InsertStrings[i]);
}

void SaveSettings(ProfileFile& profile, SettingsValues& values, bool settingsWritable) {
  if (!settingsWritable) return;
  WriteUserDefined(profile, values);
  // With SaveWindowPosition off the file keeps the "WPOS" it had.
  if (values.SaveWindowPosition) WritePackedNumbers(profile, "WPOS", values.SavedWindowPos);
  WriteSetting(profile, SECTION_SETTINGS, "CRB",
               FormatColorList(values.BackgroundColor, values.BackgroundCustomColors).c_str());
  WriteSetting(profile, SECTION_SETTINGS, "CRT",
               FormatColorList(values.TextColor, values.TextCustomColors).c_str());
  WriteSearchHistory(profile, values);
  WriteSetting(profile, SECTION_FILES, "OPD", values.OpenDirectory);
  // An empty title writes nothing, so the file keeps its earlier "OPF".
  if (values.DocumentTitle[0]) WriteSetting(profile, SECTION_FILES, "OPF", values.DocumentTitle);
  WriteRecentFiles(profile, values);
  WriteSetting(profile, SECTION_SPECIAL_FONT, "FileTypes", values.FileTypes);
  WriteFontSetting(profile, SECTION_SPECIAL_FONT, values.SpecialFont, values.SpecialFontSize);
  WriteFontSetting(profile, SECTION_DEFAULT_FONT, values.DefaultFont, values.DefaultFontSize);
}

void SetDefaultCustomColors(SettingsValues& values) {
  for (int i = 0; i < 15; ++i) values.BackgroundCustomColors[i] = BUILTIN_BACKGROUND_CUSTOM_COLORS[i];
  values.TextCustomColors[0] = BUILTIN_TEXT_COLOR;
  values.TextCustomColors[1] = 16777215;  // white
}

void ResetSettingsValues(SettingsValues& values, const SettingsEnvironment& env) {
  // Only the background goes through AvoidHighlightColor; the text colour is taken as it is.
  values.BackgroundColor = AvoidHighlightColor(BUILTIN_BACKGROUND_COLOR, env.HighlightColor);
  values.TextColor = BUILTIN_TEXT_COLOR;
  SetDefaultCustomColors(values);
  CopyFont(values.SpecialFont, env.OemFixedFont);
  CopyFont(values.DefaultFont, env.SystemFixedFont);
  values.SpecialFontSize = BUILTIN_SPECIAL_FONT_SIZE;
  values.DefaultFontSize = BUILTIN_DEFAULT_FONT_SIZE;
}

}  // namespace vorna

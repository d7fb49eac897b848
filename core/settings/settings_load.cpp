/*
 * Loads the settings file into SettingsValues. LoadSettings first checks ExitOnStartup, then
 * resets the appearance values, then reads "USERDEFINED" (or, on the first run, writes it) and the
 * other sections in turn. Each key goes through ReadSetting with a length limit and, for lists,
 * colours, numbers and fonts, through a rule from value_rules that checks and places it. An absent
 * or empty key mostly leaves the value set before, which is why the resets and defaults come
 * before the reads that may replace them.
 */
#include "core/settings/settings_load.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/common/numbers.h"
#include "core/common/strings.h"
#include "core/search/search_history.h"
#include "core/settings/program_defaults.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_save.h"
#include "core/settings/value_rules.h"

namespace vorna {

namespace {

// N comes from the array type, so CopyBounded gets the true buffer size; a pointer argument does
// not compile.
template <size_t N>
void CopyInto(char (&destination)[N], const std::string& value) {
  CopyBounded(destination, N, value.c_str());
}

// A program setting with a legacy key: an empty new key takes the legacy value, and the value
// moves to the new key in the file.
void ReadProgramWithLegacy(ProfileFile& profile, const char* key, const char* legacyKey,
                           char (&setting)[PROGRAM_SETTING_SIZE]) {
  std::string value = ReadSetting(profile, SECTION_USER_DEFINED, key, "", 259);
  if (value.empty()) {
    value = ReadSetting(profile, SECTION_USER_DEFINED, legacyKey, "", 259);
    // The legacy key is written empty after the move, so the next read takes the new key and the
    // move happens once.
    if (!value.empty()) {
      WriteSetting(profile, SECTION_USER_DEFINED, key, value.c_str());
      WriteSetting(profile, SECTION_USER_DEFINED, legacyKey, "");
    }
  }
  // An empty key leaves the buffer as it is: on a reload the current program stays, and
  // FillProgramDefaults later fills only what is still empty.
  if (!value.empty()) CopyInto(setting, value);
}

}  // namespace

void SetInsertDefaults(SettingsValues& values) {
  for (int n = 0; n < INSERT_STRINGS_COUNT; ++n)
    CopyInto(values.InsertStrings[n], InsertDefault(n + 1));
}

void ReadPackedNumbers(ProfileFile& profile, const char* key, PackedNumbers& numbers) {
  ParsePackedNumbers(TrimBothEnds(ReadSetting(profile, SECTION_SETTINGS, key, "", 63)), numbers);
}

void ReadFontSetting(ProfileFile& profile, const char* section, FontRecord& font, int32_t& size) {
  std::string face = TrimBothEnds(ReadSetting(profile, section, "FT1", "", 127));
  if (face.empty()) return;
  CopyInto(font.faceName, face);
  // An absent "FT2" reads "0;", a single field, so only the height becomes 0 and the other fields
  // keep the stock font's values.
  ApplyFontFields(TrimBothEnds(ReadSetting(profile, section, "FT2", "0;", 511)), font, size);
}

void LoadUserDefined(ProfileFile& profile, SettingsValues& values, const SettingsEnvironment& env) {
  const char* user = SECTION_USER_DEFINED;
  struct {
    const char* key;
    char* setting;
  } const programs[] = {{"AppF1", values.AppF1}, {"AppF2", values.AppF2}, {"AppF4", values.AppF4}};
  for (const auto& program : programs) {
    std::string value = ReadSetting(profile, user, program.key, "", 259);
    if (!value.empty()) CopyBounded(program.setting, PROGRAM_SETTING_SIZE, value.c_str());
  }

  ReadProgramWithLegacy(profile, "AppF7F8", "AltEditor", values.AppF7F8);
  ReadProgramWithLegacy(profile, "AppF9", "SendToProgram1", values.AppF9);
  ReadProgramWithLegacy(profile, "AppF10", "SendToProgram2", values.AppF10);

  std::string value = ReadSetting(profile, user, "TextFiles", "", 255);
  if (!value.empty()) CopyInto(values.TextFiles, value);

  // An absent key reads "no_mru", which keeps the built-in list enabled; a key present but empty
  // disables the lists.
  ApplyMRUListsRule(ReadSetting(profile, user, "MRULists", "no_mru", 255),
                    env.OsWin9x || env.OsNT4 || env.OsVistaPlus, values);

  // At most one character is read: "10" reads as "1", and any non-zero digit keeps position saving
  // on.
  values.SaveWindowPosition =
      ReadAtol(ReadSetting(profile, user, "SaveWindowPosition", "1", 1).c_str()) != 0;

  value = ReadSetting(profile, user, "DefaultFileName", "", 63);
  if (!value.empty()) CopyInto(values.DefaultFileName, value);

  value = ReadSetting(profile, user, "indentXML", "2", 3);
  if (!value.empty()) values.indentXML = ReadAtol(value.c_str());

  value = ReadSetting(profile, user, "QuoteChar", ">", 3);
  if (!value.empty()) values.QuoteChar = value[0];

  value = ReadSetting(profile, user, "WordBreak", "0", 3);
  if (!value.empty()) values.WordWrapSetting = ReadAtol(value.c_str()) != 0 ? 1 : 0;

  value = ReadSetting(profile, user, "Statusbar", "0", 3);
  if (!value.empty()) values.StatusBarSetting = ReadAtol(value.c_str()) != 0;
  // The status bar shows only with word wrap off, whatever "Statusbar" says.
  values.StatusBarShown = values.StatusBarSetting && values.WordWrapSetting == 0;

  std::vector<std::string> favorites;
  for (int n = 1; n <= FAVORITES_COUNT; ++n)
    favorites.push_back(ReadSetting(profile, user, NumberedKey("FAV%02d", n).c_str(), "", 258));
  // Empty and duplicate favourites are dropped and the rest moved to the front, so "FAV03" may
  // land in Favorites[1].
  ApplyListRule(favorites, values.Favorites, FAVORITES_COUNT);

  std::vector<std::string> inserts;
  for (int n = 1; n <= INSERT_STRINGS_COUNT; ++n)
    inserts.push_back(ReadSetting(profile, user, NumberedKey("INS%02d", n).c_str(), "", 258));
  ApplyInsertRule(inserts, values.InsertStrings);

  ApplyProgidRule(ReadSetting(profile, user, "progid", "", 255), values);
}

LoadOutcome LoadSettings(ProfileFile& profile, SettingsValues& values,
                         const SettingsEnvironment& env) {
  // Checked before ResetSettingsValues, so Stop leaves the values untouched; only exactly 1 stops,
  // "2" does not.
  std::string exitOnStartup = ReadSetting(profile, SECTION_USER_DEFINED, "ExitOnStartup", "", 3);
  if (!exitOnStartup.empty() && ReadAtol(exitOnStartup.c_str()) == 1) return LoadOutcome::Stop;

  ResetSettingsValues(values, env);

  // No file: the defaults are filled before WriteUserDefined so the new section holds them.
  if (!profile.Exists()) {
    FillProgramDefaults(values, env);
    SetInsertDefaults(values);
    if (env.SettingsWritable) WriteUserDefined(profile, values);
  } else {
    LoadUserDefined(profile, values, env);
    FillProgramDefaults(values, env);
  }

  // Read on both paths; without a key of at least 60 characters all twelve values are 0.
  ReadPackedNumbers(profile, "WPOS", values.SavedWindowPos);

  ApplyColorRule(ReadSetting(profile, SECTION_SETTINGS, "CRB", "", 255), ColorList::Background,
                 values.BackgroundColor, values.BackgroundCustomColors);
  ApplyColorRule(ReadSetting(profile, SECTION_SETTINGS, "CRT", "", 255), ColorList::Text,
                 values.TextColor, values.TextCustomColors);

  CopyInto(values.SearchText, ReadSetting(profile, SECTION_SETTINGS, "FND", "", 127));
  for (int i = 0; i < SEARCH_HISTORY_COUNT; ++i)
    CopyInto(values.SearchHistory[i],
             ReadSetting(profile, SECTION_SETTINGS, NumberedKey("FND%d", i).c_str(), "", 127));
  // A current search text goes into the history; otherwise the first history entry becomes the
  // search text.
  if (values.SearchText[0])
    PushSearchHistory(values.SearchHistory, values.SearchText, env.CaseFold);
  else
    CopyInto(values.SearchText, values.SearchHistory[0]);

  std::string folder = ReadSetting(profile, SECTION_FILES, "OPD", "", 254);
  // No "OPD": the program folder when the file may be written, else the documents folder, which
  // may be empty.
  if (folder.empty()) folder = env.SettingsWritable ? env.ProgramDirectory : env.DocumentsDirectory;
  CopyInto(values.OpenDirectory, folder);

  // A file named on the command line keeps its own title.
  if (env.OpenSource == 0)
    CopyInto(values.DocumentTitle, ReadSetting(profile, SECTION_FILES, "OPF", "", 254));

  std::vector<std::string> recent;
  for (int i = 0; i < RECENT_FILES_COUNT; ++i)
    recent.push_back(
        ReadSetting(profile, SECTION_FILES, NumberedKey("LF%d", i).c_str(), "", 258));
  ApplyListRule(recent, values.RecentFiles, RECENT_FILES_COUNT);

  std::string types = ReadSetting(profile, SECTION_SPECIAL_FONT, "FileTypes", "", 255);
  CopyInto(values.FileTypes, types.empty() ? std::string(BUILTIN_FILE_TYPES) : types);

  // Fonts come last; an empty "FT1" leaves the stock font that ResetSettingsValues set.
  ReadFontSetting(profile, SECTION_SPECIAL_FONT, values.SpecialFont, values.SpecialFontSize);
  ReadFontSetting(profile, SECTION_DEFAULT_FONT, values.DefaultFont, values.DefaultFontSize);
  return LoadOutcome::Continue;
}

}  // namespace vorna

#pragma once
#include <cstdint>

#include "core/settings/profile_file.h"
#include "core/settings/settings_values.h"

namespace vorna {

enum class LoadOutcome { Continue, Stop };

// Start-up's reading of the settings file: "ExitOnStartup" 1 answers Stop before anything else
// is touched; otherwise the appearance defaults (ResetSettingsValues), then either the first run
// (program and insert defaults, "USERDEFINED" written when env.SettingsWritable) or
// LoadUserDefined and the program defaults still missing, then "WPOS", the colours, the search
// history, the open folder ("OPF" only when env.OpenSource is 0), the recent files, the special
// file types and both fonts. The Windows side then applies the highlight rule once more.
LoadOutcome LoadSettings(ProfileFile& profile, SettingsValues& values,
                         const SettingsEnvironment& env);

// Reads section "USERDEFINED" (at start-up, and again after the user saved the settings file).
// Legacy keys "AltEditor", "SendToProgram1", "SendToProgram2" found in use are moved to
// "AppF7F8", "AppF9", "AppF10" in the file, whatever env.SettingsWritable says. The Windows side
// afterwards rebuilds its window and About texts and the Rotate13 menu label.
void LoadUserDefined(ProfileFile& profile, SettingsValues& values, const SettingsEnvironment& env);

// Gives all nine insert strings their defaults.
void SetInsertDefaults(SettingsValues& values);

// Reads key of section "SETTINGS" (twelve five-digit fields) into numbers; see
// ParsePackedNumbers.
void ReadPackedNumbers(ProfileFile& profile, const char* key, PackedNumbers& numbers);

// Reads "FT1" and "FT2" of section into font and size. An empty "FT1" leaves both untouched; a
// face name longer than the record holds is cut to 31 characters; an absent "FT2" reads as "0;".
void ReadFontSetting(ProfileFile& profile, const char* section, FontRecord& font, int32_t& size);

}  // namespace vorna

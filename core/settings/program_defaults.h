#pragma once
#include <string>

#include "core/settings/settings_values.h"

namespace vorna {

// Gives each empty program setting its default: AppF1 "calc"; AppF2 "cmd", or on Windows 9x and
// Me "<drive of WindowsDirectory>\command.com"; AppF4 "Rotate13"; AppF9 and AppF10 "notepad";
// AppF7F8 the first alternative editor found: the EditPlus command, an App Paths entry for
// uedit32.exe, "write" on Windows 9x and Me, an App Paths entry for wordpad.exe, "notepad".
// A registry-found editor path is stored as one well-formed word (QuoteProgramPath: quoted whole
// when it has a blank). An editor path longer than the 259 characters the settings file gives
// back is not taken; the search goes on.
void FillProgramDefaults(SettingsValues& values, const SettingsEnvironment& env);

// The command line made of an App Paths answer for executableName, quoted whole when it has a
// blank (QuoteProgramPath): the text itself when it names a ".exe" (any case), otherwise the
// folder (one trailing backslash removed) joined with executableName by "%s\%s". A list ending
// in ";" ("C:\A;C:\B;") counts by its first entry. Empty when that is empty.
std::string ProgramFromAppPath(const std::string& text, const char* executableName);

}  // namespace vorna

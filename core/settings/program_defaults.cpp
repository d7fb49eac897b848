/*
 * Fills empty program settings with default commands, choosing by the operating system flags and
 * the lookups in SettingsEnvironment. The alternative-editor setting tries candidates in a fixed
 * order. Each candidate is taken only when TakeWhole finds it non-empty and short enough to read
 * back whole. ProgramFromAppPath turns a FindAppPath answer into a quoted program path.
 */
#include "core/settings/program_defaults.h"

#include <cctype>

#include "core/common/command_text.h"
#include "core/common/strings.h"

namespace vorna {

namespace {

bool ContainsNoCase(const std::string& text, const char* part) {
  std::string lowered(text), wanted(part);
  // std::tolower works on unsigned bytes here, so case folding follows the current C locale.
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : wanted) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered.find(wanted) != std::string::npos;
}

// The longest program setting the settings file gives back whole.
constexpr size_t PROGRAM_SETTING_LONGEST = 259;

// Takes candidate into the setting when it is not empty and will read back whole.
bool TakeWhole(char (&setting)[PROGRAM_SETTING_SIZE], const std::string& candidate) {
  // Returning false lets the caller try its next candidate, instead of storing a value that would
  // read back cut.
  if (candidate.empty() || candidate.size() > PROGRAM_SETTING_LONGEST) return false;
  return CopyBounded(setting, PROGRAM_SETTING_SIZE, candidate.c_str());
}

bool FromAppPath(char (&setting)[PROGRAM_SETTING_SIZE], const SettingsEnvironment& env,
                 const char* executableName) {
  std::string answer;
  // A missing callback counts the same as a failed lookup.
  if (!env.FindAppPath || !env.FindAppPath(answer, executableName)) return false;
  return TakeWhole(setting, ProgramFromAppPath(answer, executableName));
}

void FindAlternativeEditor(char (&setting)[PROGRAM_SETTING_SIZE], const SettingsEnvironment& env) {
  std::string answer;
  // Order: the FindEditPlusPath answer, then uedit32.exe, then "write" on Win9x or ME, otherwise
  // wordpad.exe and finally "notepad".
  if (env.FindEditPlusPath && env.FindEditPlusPath(answer) && TakeWhole(setting, QuoteProgramPath(answer))) return;
  if (FromAppPath(setting, env, "uedit32.exe")) return;
  if (env.OsWin9x || env.OsWinME) {
    CopyBounded(setting, PROGRAM_SETTING_SIZE, "write");
    return;
  }
  if (FromAppPath(setting, env, "wordpad.exe")) return;
  CopyBounded(setting, PROGRAM_SETTING_SIZE, "notepad");
}

}  // namespace

std::string ProgramFromAppPath(const std::string& text, const char* executableName) {
  std::string path = text;
  // A "Path" list ending in ";" names folders: its first entry is the program's.
  if (!path.empty() && path.back() == ';') path.erase(path.find(';'));
  if (path.empty()) return path;
  // An answer holding ".exe" anywhere, in any case, is taken as the program itself; otherwise it
  // is a folder and executableName is appended to it.
  if (ContainsNoCase(path, ".exe")) return QuoteProgramPath(path);
  if (path.back() == '\\') path.pop_back();
  return QuoteProgramPath(path + "\\" + executableName);
}

void FillProgramDefaults(SettingsValues& values, const SettingsEnvironment& env) {
  // Only settings that are still empty are filled, so values already set are kept.
  if (!values.AppF1[0]) CopyBounded(values.AppF1, PROGRAM_SETTING_SIZE, "calc");
  if (!values.AppF2[0]) {
    if (env.OsWin9x || env.OsWinME) {
      // The first two characters of the Windows directory are kept, so "C:\WINDOWS" gives
      // "C:\command.com".
      std::string shell = env.WindowsDirectory.substr(0, 2) + "\\command.com";
      CopyBounded(values.AppF2, PROGRAM_SETTING_SIZE, shell.c_str());
    } else {
      CopyBounded(values.AppF2, PROGRAM_SETTING_SIZE, "cmd");
    }
  }
  if (!values.AppF4[0]) CopyBounded(values.AppF4, PROGRAM_SETTING_SIZE, "Rotate13");
  if (!values.AppF9[0]) CopyBounded(values.AppF9, PROGRAM_SETTING_SIZE, "notepad");
  if (!values.AppF10[0]) CopyBounded(values.AppF10, PROGRAM_SETTING_SIZE, "notepad");
  // The alternative editor is filled last and only when empty, since its lookups may call into the
  // environment.
  if (!values.AppF7F8[0]) FindAlternativeEditor(values.AppF7F8, env);
}

}  // namespace vorna

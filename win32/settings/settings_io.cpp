#include "settings/settings_io.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "core/settings/profile_text.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_save.h"
#include "core/settings/settings_values.h"
#include "settings/process_values.h"
#include "settings/program_defaults.h"
#include "settings/settings_state.h"

namespace {

// The settings file was there at start-up but could not be read: the values the program holds
// are not the file's, so not even the writes made regardless of SettingsWritable may go over it.
bool SettingsFileUnseen = false;

// Writes into SettingsFile so far.
unsigned WritesMade = 0;

// SettingsFile through the private-profile calls.
class SettingsProfile : public vorna::ProfileFile {
 public:
  std::string Read(const char* section, const char* key, const char* absentValue, size_t longest) override {
    std::string buffer(longest + 1, '\0');
    DWORD n = GetPrivateProfileStringA(section, key, absentValue, &buffer[0], static_cast<DWORD>(longest + 1),
                                       SettingsFile);
    buffer.resize(n < longest ? n : longest);
    return buffer;
  }
  void Write(const char* section, const char* key, const char* value) override {
    WritePrivateProfileStringA(section, key, value, SettingsFile);
    ++WritesMade;
  }
  bool Exists() override { return GetFileAttributesA(SettingsFile) != INVALID_FILE_ATTRIBUTES; }
};

// The whole file read in one go, as loading needs it: reading dozens of keys through the
// profile calls costs the platform a visit to the file for each of them. Reads are answered from
// the copy, which answers as the profile calls do; writes go to the file and into the copy. A
// file in a Unicode form (it begins with a byte-order mark), whose text the platform converts,
// is read key by key, and so is a file that is there but cannot be read (every key then reads as
// absent, as the profile calls have it).
class SettingsFileCopy : public SettingsProfile {
 public:
  SettingsFileCopy() {
    HANDLE file = CreateFileA(SettingsFile, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      copied_ = GetFileAttributesA(SettingsFile) == INVALID_FILE_ATTRIBUTES;  // no file: nothing to read
      return;
    }
    std::string bytes;
    DWORD size = GetFileSize(file, nullptr);
    DWORD got = 0;
    if (size != INVALID_FILE_SIZE) {
      bytes.resize(size);
      copied_ = size == 0 || (ReadFile(file, &bytes[0], size, &got, nullptr) && got == size);
    }
    CloseHandle(file);
    if (copied_ && StartsWithByteOrderMark(bytes)) copied_ = false;
    if (copied_) text_ = vorna::ProfileText(bytes);
  }
  std::string Read(const char* section, const char* key, const char* absentValue, size_t longest) override {
    if (!copied_) return SettingsProfile::Read(section, key, absentValue, longest);
    return text_.Read(section, key, absentValue, longest);
  }
  void Write(const char* section, const char* key, const char* value) override {
    SettingsProfile::Write(section, key, value);
    if (copied_) text_.Write(section, key, value);
  }

 private:
  static bool StartsWithByteOrderMark(const std::string& bytes) {
    return bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0 ||
           bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
  }

  bool copied_ = false;
  vorna::ProfileText text_;
};

vorna::SettingsEnvironment Environment(bool documentOnCommandLine = false) {
  vorna::SettingsEnvironment env = AppearanceEnvironment();
  env.OsWin9x = OsWin9x;
  env.OsWinME = OsWinME;
  env.OsNT4 = OsNT4;
  env.OsVistaPlus = OsVistaPlus;
  env.SettingsWritable = SettingsWritable;
  env.ProgramDirectory = ProgramDirectory;
  env.WindowsDirectory = WindowsDirectory;
  // The documents folder stands in for the program's only where the settings cannot be written.
  if (!SettingsWritable) env.DocumentsDirectory = DocumentsDirectory();
  env.OpenSource = documentOnCommandLine ? 1 : 0;
  env.CaseFold = CaseFoldTable;
  env.FindEditPlusPath = [](std::string& out) {
    char path[PATH_BUFFER];
    bool found = FindEditPlusPath(path);
    out = path;
    return found;
  };
  env.FindAppPath = [](std::string& out, const char* executableName) {
    char path[PATH_BUFFER];
    bool found = FindAppPath(path, executableName);
    out = path;
    return found;
  };
  return env;
}

// A settings file that is there but cannot be opened for reading (another process holds it
// without read sharing, or it is a folder) reads as if every key were absent.
bool SettingsFileUnreadable() {
  if (GetFileAttributesA(SettingsFile) == INVALID_FILE_ATTRIBUTES) return false;
  // The share mode the profile calls use themselves (Windows 95 and 98 know no delete sharing).
  HANDLE file = CreateFileA(SettingsFile, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return true;
  CloseHandle(file);
  return false;
}

}  // namespace

bool LoadSettingsFromFile(bool documentOnCommandLine) try {
  SettingsFileUnseen = SettingsFileUnreadable();
  if (SettingsFileUnseen) SettingsWritable = false;
  SettingsFileCopy profile;
  return vorna::LoadSettings(profile, Settings, Environment(documentOnCommandLine)) != vorna::LoadOutcome::Stop;
} catch (...) {
  // Without memory for the settings the program runs on its built-in values and, not having
  // seen the file, leaves it alone.
  InitSettingsState();
  SettingsWritable = false;
  SettingsFileUnseen = true;
  return true;
}

ViewSettingsRead LoadUserDefinedFromFile() {
  const ViewSettingsRead before = {Settings.WordWrapSetting, Settings.StatusBarSetting, false};
  ViewSettingsRead read = before;
  try {
    SettingsFileCopy profile;
    vorna::LoadUserDefined(profile, Settings, Environment());
    read = {Settings.WordWrapSetting, Settings.StatusBarSetting, true};
    if (!SettingsFileUnreadable()) SettingsFileUnseen = false;  // its favourites are known now
  } catch (...) {
  }
  Settings.WordWrapSetting = before.wordWrap;
  Settings.StatusBarSetting = before.statusBar;
  return read;
}

void SaveSettingsToFile(HWND mainWindow) try {
  if (!SettingsWritable) return;
  RECT r;
  if (mainWindow && GetWindowRect(mainWindow, &r)) {
    int32_t* edge = Settings.SavedWindowPos.value;
    edge[0] = r.left;
    edge[1] = r.top;
    edge[2] = r.right;
    edge[3] = r.bottom;
  }
  SettingsProfile profile;
  vorna::SaveSettings(profile, Settings, true);
} catch (...) {
}

void WriteIntSettingToFile(const char* section, const char* key, int value) try {
  if (!SettingsWritable) return;
  SettingsProfile profile;
  vorna::WriteIntSetting(profile, section, key, value);
} catch (...) {
}

void WriteRecentFilesToFile() try {
  if (!SettingsWritable) return;
  SettingsProfile profile;
  vorna::WriteRecentFiles(profile, Settings);
} catch (...) {
}

void WriteFavoritesToFile() try {
  if (SettingsFileUnseen) return;
  SettingsProfile profile;
  vorna::WriteFavorites(profile, Settings);
} catch (...) {
}

void WriteSearchHistoryToFile() try {
  if (!SettingsWritable) return;
  SettingsProfile profile;
  vorna::WriteSearchHistory(profile, Settings);
} catch (...) {
}

void ResetSettings() { vorna::ResetSettingsValues(Settings, AppearanceEnvironment()); }

unsigned SettingsWriteCount() { return WritesMade; }

#include "settings/settings_io.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/app_state.h"
#include "app/commands.h"
#include "app/edit_view.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/status_bar.h"
#include "appearance/appearance.h"
#include "core/documents/paths.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_save.h"
#include "core/settings/settings_values.h"
#include "documents/document_state.h"
#include "documents/recent_menus.h"
#include "external/program_defaults.h"
#include "settings/settings_state.h"

namespace {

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
  }
  bool Exists() override { return GetFileAttributesA(SettingsFile) != INVALID_FILE_ATTRIBUTES; }
};

template <size_t N, size_t M>
void CopyText(char (&destination)[N], const char (&source)[M]) {
  // The source may come unterminated from a record of the platform.
  char bounded[M + 1];
  std::memcpy(bounded, source, M);
  bounded[M] = 0;
  vorna::CopyBounded(destination, N, bounded);
}

template <size_t ROWS, size_t N, size_t M>
void CopyRows(char (&destination)[ROWS][N], const char (&source)[ROWS][M]) {
  for (size_t i = 0; i < ROWS; ++i) CopyText(destination[i], source[i]);
}

void FontToRecord(const LOGFONTA& font, vorna::FontRecord& record) {
  record.height = font.lfHeight;
  record.width = font.lfWidth;
  record.escapement = font.lfEscapement;
  record.orientation = font.lfOrientation;
  record.weight = font.lfWeight;
  record.italic = font.lfItalic;
  record.underline = font.lfUnderline;
  record.strikeOut = font.lfStrikeOut;
  record.charSet = font.lfCharSet;
  record.outPrecision = font.lfOutPrecision;
  record.clipPrecision = font.lfClipPrecision;
  record.quality = font.lfQuality;
  record.pitchAndFamily = font.lfPitchAndFamily;
  CopyText(record.faceName, font.lfFaceName);
}

void RecordToFont(const vorna::FontRecord& record, LOGFONTA& font) {
  font.lfHeight = record.height;
  font.lfWidth = record.width;
  font.lfEscapement = record.escapement;
  font.lfOrientation = record.orientation;
  font.lfWeight = record.weight;
  font.lfItalic = record.italic;
  font.lfUnderline = record.underline;
  font.lfStrikeOut = record.strikeOut;
  font.lfCharSet = record.charSet;
  font.lfOutPrecision = record.outPrecision;
  font.lfClipPrecision = record.clipPrecision;
  font.lfQuality = record.quality;
  font.lfPitchAndFamily = record.pitchAndFamily;
  CopyText(font.lfFaceName, record.faceName);
}

void StockFont(int object, vorna::FontRecord& record) {
  LOGFONTA font;
  std::memset(&font, 0, sizeof font);
  GetObjectA(GetStockObject(object), sizeof font, &font);
  FontToRecord(font, record);
}

// The settings live in the process-wide values of several subsystems; the settings code of the
// core works on one record. These two copy between them.
void GatherSettings(vorna::SettingsValues& v) {
  CopyText(v.AppF1, AppF1);
  CopyText(v.AppF2, AppF2);
  CopyText(v.AppF4, AppF4);
  CopyText(v.AppF7F8, AppF7F8);
  CopyText(v.AppF9, AppF9);
  CopyText(v.AppF10, AppF10);
  CopyText(v.TextFiles, TextFiles);
  CopyText(v.MRULists, MRULists);
  v.MRUListsEnabled = MRUListsEnabled;
  v.SaveWindowPosition = SaveWindowPosition;
  CopyText(v.DefaultFileName, DefaultFileName);
  v.indentXML = indentXML;
  v.QuoteChar = QuoteChar;
  v.WordWrapSetting = WordWrapSetting;
  v.StatusBarSetting = StatusBarSetting;
  v.StatusBarShown = StatusBarShown;
  CopyRows(v.Favorites, Favorites);
  CopyRows(v.InsertStrings, InsertStrings);
  CopyText(v.ProgramCaption, ProgramCaption);
  CopyText(v.CreditLine1, CreditLine1);
  CopyText(v.CreditLine2, CreditLine2);
  v.BackgroundColor = BackgroundColor;
  v.TextColor = TextColor;
  for (int i = 0; i < vorna::CUSTOM_COLOR_COUNT; ++i) {
    v.BackgroundCustomColors[i] = BackgroundCustomColors[i];
    v.TextCustomColors[i] = TextCustomColors[i];
  }
  CopyText(v.SearchText, SearchText);
  CopyRows(v.SearchHistory, SearchHistory);
  v.SavedWindowPos = SavedWindowPos;
  CopyText(v.OpenDirectory, OpenDirectory);
  CopyText(v.DocumentTitle, DocumentTitle);
  CopyRows(v.RecentFiles, RecentFiles);
  CopyText(v.FileTypes, FileTypes);
  FontToRecord(SpecialFont, v.SpecialFont);
  FontToRecord(DefaultFont, v.DefaultFont);
  v.SpecialFontSize = SpecialFontSize;
  v.DefaultFontSize = DefaultFontSize;
}

void ScatterSettings(const vorna::SettingsValues& v) {
  CopyText(AppF1, v.AppF1);
  CopyText(AppF2, v.AppF2);
  CopyText(AppF4, v.AppF4);
  CopyText(AppF7F8, v.AppF7F8);
  CopyText(AppF9, v.AppF9);
  CopyText(AppF10, v.AppF10);
  CopyText(TextFiles, v.TextFiles);
  CopyText(MRULists, v.MRULists);
  MRUListsEnabled = v.MRUListsEnabled;
  SaveWindowPosition = v.SaveWindowPosition;
  CopyText(DefaultFileName, v.DefaultFileName);
  indentXML = v.indentXML;
  QuoteChar = v.QuoteChar;
  WordWrapSetting = v.WordWrapSetting;
  StatusBarSetting = v.StatusBarSetting;
  StatusBarShown = v.StatusBarShown;
  CopyRows(Favorites, v.Favorites);
  CopyRows(InsertStrings, v.InsertStrings);
  CopyText(ProgramCaption, v.ProgramCaption);
  CopyText(CreditLine1, v.CreditLine1);
  CopyText(CreditLine2, v.CreditLine2);
  BackgroundColor = v.BackgroundColor;
  TextColor = v.TextColor;
  for (int i = 0; i < vorna::CUSTOM_COLOR_COUNT; ++i) {
    BackgroundCustomColors[i] = v.BackgroundCustomColors[i];
    TextCustomColors[i] = v.TextCustomColors[i];
  }
  CopyText(SearchText, v.SearchText);
  CopyRows(SearchHistory, v.SearchHistory);
  SavedWindowPos = v.SavedWindowPos;
  CopyText(OpenDirectory, v.OpenDirectory);
  CopyText(DocumentTitle, v.DocumentTitle);
  CopyRows(RecentFiles, v.RecentFiles);
  CopyText(FileTypes, v.FileTypes);
  RecordToFont(v.SpecialFont, SpecialFont);
  RecordToFont(v.DefaultFont, DefaultFont);
  SpecialFontSize = v.SpecialFontSize;
  DefaultFontSize = v.DefaultFontSize;
}

// The record is larger than a window procedure's stack should carry more than once.
std::unique_ptr<vorna::SettingsValues> GatheredSettings() {
  std::unique_ptr<vorna::SettingsValues> values(new vorna::SettingsValues);
  GatherSettings(*values);
  return values;
}

vorna::SettingsEnvironment Environment() {
  vorna::SettingsEnvironment env;
  env.OsWin9x = OsWin9x;
  env.OsWinME = OsWinME;
  env.OsNT4 = OsNT4;
  env.OsVistaPlus = OsVistaPlus;
  env.SettingsWritable = SettingsWritable;
  env.ProgramDirectory = ProgramDirectory;
  env.WindowsDirectory = WindowsDirectory;
  env.DocumentsDirectory = DocumentsDirectory;
  env.OpenSource = OpenSource;
  env.HighlightColor = GetSysColor(COLOR_HIGHLIGHT);
  StockFont(OEM_FIXED_FONT, env.OemFixedFont);
  StockFont(SYSTEM_FIXED_FONT, env.SystemFixedFont);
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

void AfterUserDefinedRead() {
  BuildProgramTexts();
  SetRotate13Label();
}

// After a re-read while the window is open: the view, the status bar and their check marks
// follow a changed "WordBreak" or "Statusbar" as the commands Word Wrap and Status Bar would.
void ApplyViewSettings(int wrapBefore, bool barSettingBefore, bool barShownBefore) {
  bool wrapWanted = WordWrapSetting != 0;
  bool barWanted = StatusBarSetting;
  WordWrapSetting = wrapBefore;
  StatusBarSetting = barSettingBefore;
  StatusBarShown = barShownBefore;
  if (!EditView || !MainMenu) return;
  if (barWanted != StatusBarSetting) {
    if (EditWrapping) {  // the bar stays hidden while the text wraps; only the setting changes
      StatusBarSetting = barWanted;
      CheckStatusBarMenu();
    } else {
      StatusBarCommand();
    }
  }
  if (wrapWanted != EditWrapping) WordWrapCommand();
}

}  // namespace

bool LoadSettings() try {
  GetShellFolderPath(nullptr, CSIDL_PERSONAL, DocumentsDirectory);
  if (SettingsFileUnreadable()) SettingsWritable = false;
  std::unique_ptr<vorna::SettingsValues> values = GatheredSettings();
  SettingsProfile profile;
  if (vorna::LoadSettings(profile, *values, Environment()) == vorna::LoadOutcome::Stop) return false;
  ScatterSettings(*values);
  AfterUserDefinedRead();
  return true;
} catch (...) {
  // Without memory for the settings the program runs on its built-in values and, not having
  // seen the file, leaves it alone.
  SettingsWritable = false;
  return true;
}

void LoadUserDefined() try {
  int wrapBefore = WordWrapSetting;
  bool barSettingBefore = StatusBarSetting, barShownBefore = StatusBarShown;
  std::unique_ptr<vorna::SettingsValues> values = GatheredSettings();
  SettingsProfile profile;
  vorna::LoadUserDefined(profile, *values, Environment());
  ScatterSettings(*values);
  AfterUserDefinedRead();
  ApplyViewSettings(wrapBefore, barSettingBefore, barShownBefore);
} catch (...) {
}

void SaveSettings() try {
  if (!SettingsWritable) return;
  std::unique_ptr<vorna::SettingsValues> values = GatheredSettings();
  RECT r;
  if (MainWindow && GetWindowRect(MainWindow, &r)) {
    int32_t* edge = values->SavedWindowPos.value;
    edge[0] = r.left;
    edge[1] = r.top;
    edge[2] = r.right;
    edge[3] = r.bottom;
  }
  SettingsProfile profile;
  vorna::SaveSettings(profile, *values, true);
  SavedWindowPos = values->SavedWindowPos;
} catch (...) {
}

void WriteIntSetting(const char* section, const char* key, int value) try {
  if (!SettingsWritable) return;
  SettingsProfile profile;
  vorna::WriteIntSetting(profile, section, key, value);
} catch (...) {
}

void WriteRecentFiles() try {
  if (!SettingsWritable) return;
  SettingsProfile profile;
  vorna::WriteRecentFiles(profile, *GatheredSettings());
} catch (...) {
}

void WriteFavorites() try {
  SettingsProfile profile;
  vorna::WriteFavorites(profile, *GatheredSettings());
} catch (...) {
}

void WriteSearchHistory() try {
  if (!SettingsWritable) return;
  SettingsProfile profile;
  vorna::WriteSearchHistory(profile, *GatheredSettings());
} catch (...) {
}

void ResetSettings(bool ask) try {
  if (ask && MessageBoxA(MainWindow, "Put Settings back to Default ?", ProgramCaption, MB_YESNO | MB_ICONQUESTION) !=
                 IDYES)
    return;
  std::unique_ptr<vorna::SettingsValues> values = GatheredSettings();
  vorna::ResetSettingsValues(*values, Environment());
  ScatterSettings(*values);
  SpecialFontActive = SpecialFontActivePrevious = IsSpecialFontFile(DocumentPath);
  if (!EditView || !EditWrapping) return;
  EditViewState(0);
  HWND before = EditView;
  EditView = RecreateEditView(EditView, 0);
  EditViewState(1);
  if (EditView == before) return;  // the view could not be replaced: it still wraps
  // The view no longer wraps: the setting, its check mark and the status bar say so too.
  WordWrapSetting = 0;
  CheckWordWrapMenu(false);
  if (StatusBarSetting && !StatusBarShown) ToggleStatusBar();
} catch (...) {
}

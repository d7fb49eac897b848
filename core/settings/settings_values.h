#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/common/case_fold.h"

namespace vorna {

// Buffer sizes of the in-memory settings, terminator included.
constexpr size_t PROGRAM_SETTING_SIZE = 261;  // AppF1 ... AppF10: 260 characters
constexpr size_t TEXT_FILES_SIZE = 512;
constexpr size_t MRU_LISTS_SIZE = 260;
constexpr size_t DEFAULT_FILE_NAME_SIZE = 260;
constexpr size_t LIST_PATH_SIZE = 260;  // one entry of RecentFiles or Favorites
constexpr size_t INSERT_STRING_SIZE = 260;
constexpr size_t SEARCH_TEXT_SIZE = 255;
constexpr size_t SEARCH_HISTORY_ENTRY_SIZE = 256;
constexpr size_t OPEN_DIRECTORY_SIZE = 260;
constexpr size_t DOCUMENT_TITLE_SIZE = 512;
constexpr size_t FILE_TYPES_SIZE = 256;
constexpr size_t PROGRAM_CAPTION_SIZE = 17;
constexpr size_t CREDIT_VALUE_SIZE = 33;
constexpr size_t FACE_NAME_SIZE = 32;  // as in the platform's logical-font record

constexpr int RECENT_FILES_COUNT = 7;
constexpr int FAVORITES_COUNT = 24;
constexpr int INSERT_STRINGS_COUNT = 9;
constexpr int SEARCH_HISTORY_COUNT = 7;
constexpr int CUSTOM_COLOR_COUNT = 16;
constexpr int PACKED_FIELD_COUNT = 12;

// Built-in appearance values (colours are COLORREF: red in the low byte, then green, then blue).
constexpr uint32_t BUILTIN_BACKGROUND_COLOR = 13434879;  // 255, 255, 204
constexpr uint32_t BUILTIN_TEXT_COLOR = 6842368;         // 0, 104, 104
constexpr int32_t BUILTIN_SPECIAL_FONT_SIZE = 120;       // twentieths of a point
constexpr int32_t BUILTIN_DEFAULT_FONT_SIZE = 195;
constexpr uint32_t NO_COLOR = 0xFFFFFFFF;  // never equal to a colour of the settings
constexpr char BUILTIN_FILE_TYPES[] = "log,nfo,diz,pad";  // shown in the special font

// A logical font, field for field as the platform's LOGFONTA; the Windows side copies it to and
// from its LOGFONTA records.
struct FontRecord {
  int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
  uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0, outPrecision = 0,
          clipPrecision = 0, quality = 0, pitchAndFamily = 0;
  char faceName[FACE_NAME_SIZE] = {};
};

// Twelve five-digit values of one key ("WPOS"). value[0..11] are the values, value[12] their sum
// right after reading; asRead keeps the twelve values as the file holds them, so that a change
// of any of them (not only of their sum) is written back.
struct PackedNumbers {
  int32_t value[PACKED_FIELD_COUNT + 1] = {};
  int32_t asRead[PACKED_FIELD_COUNT] = {};
};

// Every in-memory setting kept in the settings file, holding its built-in value until loaded.
// Lists are 0-based here: RecentFiles[0] is key "LF0", Favorites[0] "FAV01", InsertStrings[0]
// "INS01", SearchHistory[0] "FND0", SavedWindowPos.value[0] the first "WPOS" field.
struct SettingsValues {
  // section "USERDEFINED"
  char AppF1[PROGRAM_SETTING_SIZE] = {};
  char AppF2[PROGRAM_SETTING_SIZE] = {};
  char AppF4[PROGRAM_SETTING_SIZE] = {};
  char AppF7F8[PROGRAM_SETTING_SIZE] = {};
  char AppF9[PROGRAM_SETTING_SIZE] = {};
  char AppF10[PROGRAM_SETTING_SIZE] = {};
  char TextFiles[TEXT_FILES_SIZE] =
      "*.txt;*.sh*;*.mak;*.ini;*.log;*.bat;*.cmd;*.m3u;*.nfo;*.org;*.diz;*.pl;*.reg;*.c*;*.h*;"
      "*.rc;*.pas;*.bas;*.xml";
  char MRULists[MRU_LISTS_SIZE] = "Txt;Htm;Html;Ini";
  bool MRUListsEnabled = true;
  bool SaveWindowPosition = true;
  char DefaultFileName[DEFAULT_FILE_NAME_SIZE] = "info.txt";
  int32_t indentXML = 2;
  char QuoteChar = '>';
  int32_t WordWrapSetting = 0;
  bool StatusBarSetting = true;  // a first run shows the status bar; a file without the key
  bool StatusBarShown = true;    // hides it
  char Favorites[FAVORITES_COUNT][LIST_PATH_SIZE] = {};
  char InsertStrings[INSERT_STRINGS_COUNT][INSERT_STRING_SIZE] = {};
  char ProgramCaption[PROGRAM_CAPTION_SIZE] = "Vorna";
  char CreditLine1[CREDIT_VALUE_SIZE] = "made by the Vorna developers";  // the About box's
  char CreditLine2[CREDIT_VALUE_SIZE] = "free to use and share";         // credit values

  // section "SETTINGS"
  uint32_t BackgroundColor = BUILTIN_BACKGROUND_COLOR;
  uint32_t BackgroundCustomColors[CUSTOM_COLOR_COUNT] = {};
  uint32_t TextColor = BUILTIN_TEXT_COLOR;
  uint32_t TextCustomColors[CUSTOM_COLOR_COUNT] = {};
  char SearchText[SEARCH_TEXT_SIZE] = {};
  char SearchHistory[SEARCH_HISTORY_COUNT][SEARCH_HISTORY_ENTRY_SIZE] = {};
  PackedNumbers SavedWindowPos;

  // section "FILES"
  char OpenDirectory[OPEN_DIRECTORY_SIZE] = {};
  char DocumentTitle[DOCUMENT_TITLE_SIZE] = {};
  char RecentFiles[RECENT_FILES_COUNT][LIST_PATH_SIZE] = {};

  // sections "SpecialFont" and "DefaultFont"
  char FileTypes[FILE_TYPES_SIZE] = {};
  FontRecord SpecialFont;
  FontRecord DefaultFont;
  int32_t SpecialFontSize = BUILTIN_SPECIAL_FONT_SIZE;
  int32_t DefaultFontSize = BUILTIN_DEFAULT_FONT_SIZE;
};

// What the platform tells the settings code; the Windows side fills it from its process-wide
// values before each call.
struct SettingsEnvironment {
  bool OsWin9x = false, OsWinME = false, OsNT4 = false, OsVistaPlus = false;
  bool SettingsWritable = true;
  std::string ProgramDirectory;    // with its trailing backslash
  std::string WindowsDirectory;    // without a trailing backslash
  std::string DocumentsDirectory;  // the user's documents folder, or ""
  int OpenSource = 0;              // 0 when no file was named on the command line
  uint32_t HighlightColor = NO_COLOR;  // the system colour COLOR_HIGHLIGHT
  CaseFoldTable CaseFold = WesternCaseFoldTable();  // the user's locale: the search history's rule
  FontRecord OemFixedFont;         // logical font of the stock object OEM_FIXED_FONT
  FontRecord SystemFixedFont;      // logical font of the stock object SYSTEM_FIXED_FONT
  // Registry look-ups for the alternative editor; an empty function finds nothing.
  std::function<bool(std::string& out)> FindEditPlusPath;
  std::function<bool(std::string& out, const char* executableName)> FindAppPath;
};

}  // namespace vorna

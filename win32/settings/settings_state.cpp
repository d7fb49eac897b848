/*
 * Holds the program's single Settings record and fills it with built-in values. It also converts
 * fonts field by field between the platform's LOGFONTA and the settings' FontRecord.
 * AppearanceEnvironment reads the highlight colour and the stock fixed fonts from the system.
 * InitSettingsState starts from a fresh record, applies those appearance values and then copies in
 * the built-in file types.
 */
#include "settings/settings_state.h"

#include <cstring>

#include "core/common/strings.h"
#include "core/settings/settings_save.h"

vorna::SettingsValues Settings;

namespace {

// A face name, which may fill its field without a terminator.
template <size_t N, size_t M>
void CopyName(char (&destination)[N], const char (&source)[M]) {
  // One byte more than the source: all M bytes are kept and a terminator is added, so a face name
  // that fills its field still reaches CopyBounded as a terminated string.
  char bounded[M + 1];
  std::memcpy(bounded, source, M);
  bounded[M] = 0;
  vorna::CopyBounded(destination, N, bounded);
}

vorna::FontRecord StockFont(int object) {
  LOGFONTA font;
  // Zeroed first, so a stock object that GetObjectA cannot describe gives an all-zero record.
  std::memset(&font, 0, sizeof font);
  GetObjectA(GetStockObject(object), sizeof font, &font);
  return ToFontRecord(font);
}

}  // namespace

LOGFONTA ToLogFont(const vorna::FontRecord& record) {
  LOGFONTA font;
  std::memset(&font, 0, sizeof font);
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
  CopyName(font.lfFaceName, record.faceName);
  return font;
}

vorna::FontRecord ToFontRecord(const LOGFONTA& font) {
  vorna::FontRecord record;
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
  CopyName(record.faceName, font.lfFaceName);
  return record;
}

vorna::SettingsEnvironment AppearanceEnvironment() {
  vorna::SettingsEnvironment env;
  env.HighlightColor = GetSysColor(COLOR_HIGHLIGHT);
  env.OemFixedFont = StockFont(OEM_FIXED_FONT);
  env.SystemFixedFont = StockFont(SYSTEM_FIXED_FONT);
  return env;
}

void InitSettingsState() {
  // The fresh record comes first, so members that ResetSettingsValues leaves alone still get their
  // default values.
  Settings = vorna::SettingsValues();
  vorna::ResetSettingsValues(Settings, AppearanceEnvironment());
  vorna::CopyBounded(Settings.FileTypes, sizeof Settings.FileTypes, vorna::BUILTIN_FILE_TYPES);
}

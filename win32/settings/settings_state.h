// The program's settings: one record, its members named after their keys in vorna.ini.
#pragma once
#include <windows.h>

#include "core/settings/settings_values.h"

// Every setting kept in vorna.ini ("USERDEFINED", "SETTINGS", "FILES" and the font sections).
// Settings.SavedWindowPos is "WPOS": value[0..3] are left, top, right and bottom of the main
// window in screen pixels, value[4..11] carry no meaning; asRead keeps what the file held, so that
// an unchanged position is not written again.
extern vorna::SettingsValues Settings;

// Sets every setting to its built-in value: those of a fresh record, the appearance values of
// Set Default Settings (AppearanceEnvironment) and the built-in special file types.
void InitSettingsState();

// What the settings code needs to know of the system for the appearance values: the highlight
// colour and the stock fixed fonts. Allocates nothing.
vorna::SettingsEnvironment AppearanceEnvironment();

// A font of the settings as the logical-font record of the platform, and back.
LOGFONTA ToLogFont(const vorna::FontRecord& record);
vorna::FontRecord ToFontRecord(const LOGFONTA& font);

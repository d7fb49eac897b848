#include "settings/settings_io.h"

// The program runs on its built-in values until the settings file is read and written here.

bool LoadSettings() { return true; }
void LoadUserDefined() {}
void SaveSettings() {}
void WriteIntSetting(const char*, const char*, int) {}
void WriteRecentFiles() {}
void WriteFavorites() {}
void WriteSearchHistory() {}
void ResetSettings(bool) {}

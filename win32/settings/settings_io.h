// Reading and writing vorna.ini.
#pragma once

// At start-up, after SettingsFile, SettingsWritable, the OS flags and the command line are known.
// False means stop: the program ends at once with exit code 0 ("ExitOnStartup" = 1).
bool LoadSettings();
// Re-reads the section "USERDEFINED" (start-up, and after the settings file was saved).
void LoadUserDefined();
// Writes every section at exit (only while SettingsWritable).
void SaveSettings();
// Single writes after commands.
void WriteIntSetting(const char* section, const char* key, int value);
void WriteRecentFiles();
void WriteFavorites();
void WriteSearchHistory();
// Set Default Settings; ask true shows the question.
void ResetSettings(bool ask);

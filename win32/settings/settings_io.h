// Reading and writing vorna.ini.
#pragma once

// At start-up, after SettingsFile, SettingsWritable, the OS flags and the command line are known.
// False means stop: the program ends at once with exit code 0 ("ExitOnStartup" = 1).
// A settings file that exists but cannot be read (held by another process without read sharing,
// or a folder of that name) makes SettingsWritable false: its values were not seen, so they must
// not be overwritten with the built-in ones.
bool LoadSettings();

// Re-reads the section "USERDEFINED" after the user saved the settings file in the edit view:
// the window texts and the Rotate13 label follow, and a changed "WordBreak" or "Statusbar" is
// applied to the view at once, so that the view, the menu and the settings agree.
void LoadUserDefined();

// Writes every section at exit (only while SettingsWritable).
void SaveSettings();

// Single writes after commands. All of them write only while SettingsWritable, except
// WriteFavorites, which Add to Favorites calls and which writes regardless.
void WriteIntSetting(const char* section, const char* key, int value);
void WriteRecentFiles();
void WriteFavorites();
void WriteSearchHistory();

// Restores the built-in colours, custom colours, fonts and font sizes. With ask (the command Set
// Default Settings) it asks "Put Settings back to Default ?" first and does nothing unless the
// answer is Yes; a wrapping edit view is then shown unwrapped, with the word-wrap setting, its
// check mark and the status bar brought in step.
void ResetSettings(bool ask);

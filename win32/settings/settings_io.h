// Reading and writing vorna.ini. What a read changes the callers apply to the window.
#pragma once
#include <windows.h>

#include <cstdint>

// At start-up, after SettingsFile, SettingsWritable, the OS flags and the
// command line are known; documentOnCommandLine: the command line named a file (the last open
// file's name "OPF" is then not read). The caller builds the program texts from what was read.
// False means stop: the program ends at once with exit code 0 ("ExitOnStartup" = 1).
// A settings file that exists but cannot be read (held by another process without read sharing,
// or a folder of that name) makes SettingsWritable false: its values were not seen, so they must
// not be overwritten with the built-in ones.
bool LoadSettingsFromFile(bool documentOnCommandLine);

// The view options a re-read of "USERDEFINED" found. They are not taken into Settings: the view
// options (app/view_options.h) apply them.
struct ViewSettingsRead {
  int32_t wordWrap;  // "WordBreak"
  bool statusBar;    // "Statusbar"
  bool complete;     // the section was read whole: the window and About texts are to follow it
};

// Re-reads the section "USERDEFINED" after the user saved the settings file in the edit view.
// Returns the view options read.
ViewSettingsRead LoadUserDefinedFromFile();

// Writes every section at exit (only while SettingsWritable), with the position of mainWindow.
void SaveSettingsToFile(HWND mainWindow);

// Single writes after commands. All of them write only while SettingsWritable, except
// WriteFavoritesToFile, which Add to Favorites calls and which writes regardless, unless the
// file was there at start-up but could not be read (its favourites were never seen).
void WriteIntSettingToFile(const char* section, const char* key, int value);
void WriteRecentFilesToFile();
void WriteFavoritesToFile();
void WriteSearchHistoryToFile();

// How many writes into SettingsFile the program has made so far: the program's own changes to
// the file, which a document showing it must not take for another program's.
unsigned SettingsWriteCount();

// Restores the built-in colours, custom colours, fonts and font sizes.
void ResetSettings();

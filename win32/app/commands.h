// The main window's commands: the table of command ids and their handlers, and the commands
// owned by the application shell and the documents.
#pragma once
#include <windows.h>

#include "documents/save.h"

// Runs the command with this id as the menu would (ranges first, then the command table).
void RunCommand(UINT id);

void NewCommand();
void OpenCommand();
void AboutCommand();
void ExitCommand();
void ReloadCommand();
void SaveCommand();
void SaveAsCommand();
void DefaultsCommand();
void IniFileCommand();
void PropertiesCommand();
void AddFavoriteCommand();

// What a save in app/ brings about besides the file: when the settings file was written, the
// settings are taken in again (ApplySettingsFileSaved). Returns whether the text was saved.
bool ApplySaveOutcome(const SaveOutcome& outcome);
// After the settings file was written from the edit view: while the window closes, the settings
// are no longer written at exit (the file written stands); otherwise "USERDEFINED" is read again
// and the window and About texts, the view options and the menus follow it.
void ApplySettingsFileSaved();

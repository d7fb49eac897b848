// The main window's commands: the table of command ids and their handlers, and the commands
// owned by the application shell and the documents.
#pragma once
#include <windows.h>

// Runs the command with this id as the menu would (ranges first, then the command table).
void RunCommand(UINT id);

void NewCommand();
void AboutCommand();
void ExitCommand();
void ReloadCommand();
void SaveCommand();
void SaveAsCommand();
void DefaultsCommand();
void IniFileCommand();
void PropertiesCommand();
void AddFavoriteCommand();

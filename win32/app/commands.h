// Menu commands owned by the application shell and the documents.
#pragma once

void NewCommand();
void AboutCommand();
void ExitCommand();
void ReloadCommand();
void SaveCommand();
void SaveAsCommand();
void DefaultsCommand();
void IniFileCommand();
void FormatPcCommand();
void FormatLinuxCommand();
void PropertiesCommand();
void WordWrapCommand();
void StatusBarCommand();
void AddFavoriteCommand();

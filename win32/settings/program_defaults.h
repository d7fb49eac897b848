// Registry look-ups (read only) that find an alternative editor for the program defaults.
#pragma once

// The EditPlus open command (HKLM "Software\Classes\Editplus 2\shell\open\command\", default
// value) up to and including "editplus.exe"; an opening quotation mark stays. out holds 260
// bytes and is "" when nothing is found.
bool FindEditPlusPath(char* out);

// The App Paths entry of executableName (HKLM "Software\Microsoft\Windows\CurrentVersion\App
// Paths\<name>"): the folder of its default value when that names the program (no trailing
// backslash), else its "Path" value whole. out holds 260 bytes and is "" when nothing is found.
bool FindAppPath(char* out, const char* executableName);

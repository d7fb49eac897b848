// Start-up and the message loop.
#pragma once
#include <windows.h>

// Takes the program's own folder and the current folder out of the search for DLLs that are
// loaded by name (the dialogs and the shell load some only when needed), so that a DLL put
// beside the program cannot be loaded in place of the system's: SetDefaultDllDirectories with
// the system folder where the system has it, else SetDllDirectoryA(""), else nothing. Both are
// looked up at run time, so the program still starts on systems without them. Called first.
void RestrictDllSearch();

// Runs start-up up to a shown main window. Returns MainWindow, or null when the program is to
// end at once with exit code 0 (settings say stop, large file handed off, no window class).
// programDirectory: null for the executable's own folder; tests pass a folder of their own.
HWND StartVorna(HINSTANCE instance, const char* commandLine, int show, const char* programDirectory = nullptr);

// The message loop with the three accelerators; returns the exit code.
int RunMessageLoop();

// Fills the out path with drive and directory of the running executable (ending in a
// backslash) and ProgramDrive with its drive. False when the module file name cannot be had.
bool GetProgramDirectory(HINSTANCE instance, char* out);

// Test support: real keyboard and mouse input (SendInput) to the foreground window, and the
// records of the recorder program that stands in for outside programs.
#pragma once
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace vt {

// Makes `window` the foreground window; true once the system reports it so.
bool BringToFront(HWND window, DWORD timeoutMs = 10000);

// Presses and releases `key` while the modifier keys (VK_CONTROL, VK_MENU, VK_SHIFT) are held.
void PressKey(WORD key, std::initializer_list<WORD> modifiers = {});

// Clicks the left (or right) mouse button at a point of `window`'s client area; a double click
// clicks twice at once.
void Click(HWND window, int x, int y, bool right = false);
void DoubleClick(HWND window, int x, int y);

// The recorder (vorna_recorder.exe beside vorna.exe): what one run of it was given.
struct Record {
  std::string commandLine;
  std::vector<std::string> args;  // after the program name, split by the C runtime's rules
};
std::string RecorderExe();
// The runs recorded in the log of the recorder copy at `exePath` ("<exePath>.log").
std::vector<Record> ReadRecords(const std::string& exePath);

}  // namespace vt

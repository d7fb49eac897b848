/*
 * These helpers build SendInput batches for keys and mouse clicks. Such input goes to the
 * foreground window, so BringToFront comes first. Clicks convert client coordinates to the
 * normalised absolute range SendInput expects. The rest of the file locates the recorder program
 * beside the main program and parses its log into one Record per run.
 */
#include "support/real_input.h"

#include <sstream>

#include "support/vorna_driver.h"

namespace vt {

namespace {

// These navigation keys are sent with the extended flag so they read as the arrow and edit block,
// not the numeric keypad.
bool Extended(WORD key) {
  switch (key) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
      return true;
  }
  return false;
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input;
  ZeroMemory(&input, sizeof input);
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  // Map type 0 turns the virtual key into its scan code.
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, 0));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (Extended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

INPUT MouseInput(DWORD flags, LONG x, LONG y) {
  INPUT input;
  ZeroMemory(&input, sizeof input);
  input.type = INPUT_MOUSE;
  input.mi.dx = x;
  input.mi.dy = y;
  input.mi.dwFlags = flags;
  return input;
}

void ClickTimes(HWND window, int x, int y, bool right, int times) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  // Absolute mouse input spans 0 to 65535 over the screen. On a screen 1920 pixels wide, x 959
  // gives 959 * 65535 / 1919 = 32750.
  LONG ax = point.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  LONG ay = point.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  std::vector<INPUT> inputs;
  inputs.push_back(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, ax, ay));
  for (int i = 0; i < times; ++i) {
    inputs.push_back(MouseInput((right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN) | MOUSEEVENTF_ABSOLUTE, ax, ay));
    inputs.push_back(MouseInput((right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP) | MOUSEEVENTF_ABSOLUTE, ax, ay));
  }
  // One SendInput call keeps the move and every press and release together, so no other input
  // comes between them and two clicks fall within the double-click time.
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

// Each poll calls SetForegroundWindow again until the system reports the window in front; false
// after the timeout.
bool BringToFront(HWND window, DWORD timeoutMs) {
  return WaitFor(
      [&] {
        if (GetForegroundWindow() == window) return true;
        SetForegroundWindow(window);
        return false;
      },
      timeoutMs);
}

void PressKey(WORD key, std::initializer_list<WORD> modifiers) {
  std::vector<INPUT> inputs;
  for (WORD m : modifiers) inputs.push_back(KeyInput(m, false));
  inputs.push_back(KeyInput(key, false));
  inputs.push_back(KeyInput(key, true));
  // Modifiers are released in reverse order. With {VK_CONTROL, VK_SHIFT} and 'S' the order is Ctrl
  // down, Shift down, S down, S up, Shift up, Ctrl up.
  for (auto m = modifiers.end(); m != modifiers.begin();) inputs.push_back(KeyInput(*--m, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void Click(HWND window, int x, int y, bool right) { ClickTimes(window, x, y, right, 1); }

void DoubleClick(HWND window, int x, int y) { ClickTimes(window, x, y, false, 2); }

std::string RecorderExe() {
  std::string vorna = VornaExe();
  // With no backslash, find_last_of gives npos, and npos + 1 wraps to 0, so only the bare name is
  // returned.
  return vorna.substr(0, vorna.find_last_of('\\') + 1) + "vorna_recorder.exe";
}

std::vector<Record> ReadRecords(const std::string& exePath) {
  std::vector<Record> records;
  std::istringstream log(ReadBytes(exePath + ".log"));
  std::string line;
  Record current;
  // "cmd=" starts a record, "arg=" lines add to it, and "end" keeps it. A run with no "end" line
  // is not returned, and any other line is ignored.
  while (std::getline(log, line)) {
    if (line.rfind("cmd=", 0) == 0) {
      current = Record{line.substr(4), {}};
    } else if (line.rfind("arg=", 0) == 0) {
      current.args.push_back(line.substr(4));
    } else if (line == "end") {
      records.push_back(current);
    }
  }
  return records;
}

}  // namespace vt

// Test support for the search commands: runs a menu command in-process while a thread of its
// own answers the dialogs and message boxes it shows, one step per window, and reads them.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/commands.h"
#include "app/edit_view.h"
#include "support/vorna_driver.h"

namespace st {

using Step = std::function<void(HWND)>;

struct ScriptRun {
  int handled = 0;  // windows answered by a step
  int strays = 0;   // windows shown beyond the steps (closed at once)
};

// Runs the command on this thread. Step i gets the i-th dialog or message box the command shows;
// every step must close its window. Windows beyond the steps, and a window a step left open for
// five seconds, are cancelled and counted, so an unexpected message never hangs the test.
inline ScriptRun RunScript(UINT command, const std::vector<Step>& steps = {}) {
  ScriptRun run;
  std::atomic<bool> finished{false};
  DWORD process = GetCurrentProcessId();
  std::thread answerer([&] {
    HWND previous = nullptr;
    DWORD previousSince = 0;
    size_t next = 0;
    while (!finished) {
      HWND window = vt::FindDialog(process);
      if (window && window == previous && GetTickCount() - previousSince > 5000) {
        // A step left its window open: cancel it so that the command can end.
        ++run.strays;
        previousSince = GetTickCount();
        vt::ClickButton(window, GetDlgItem(window, IDCANCEL) ? IDCANCEL : IDOK);
        continue;
      }
      if (!window || window == previous) {
        Sleep(5);
        continue;
      }
      vt::SettleDialog(window);  // its set-up is over before it is driven
      previous = window;
      previousSince = GetTickCount();
      if (next < steps.size()) {
        steps[next++](window);
        ++run.handled;
      } else {
        ++run.strays;
        vt::ClickButton(window, GetDlgItem(window, IDCANCEL) ? IDCANCEL : IDOK);
      }
    }
  });
  RunCommand(command);
  finished = true;
  answerer.join();
  return run;
}

// Presses a button and returns once the dialog has handled it.
inline void Press(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

inline void SetItemText(HWND dialog, int id, const std::string& text) {
  SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

inline void SetChecked(HWND dialog, int id, bool on) {
  SendMessageA(GetDlgItem(dialog, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

inline bool Checked(HWND dialog, int id) {
  return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The window that has the keyboard focus in the thread of `window`.
inline HWND FocusOf(HWND window) {
  GUITHREADINFO info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

// True when the edit field's whole text is selected.
inline bool AllSelected(HWND edit) {
  DWORD start = 1, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start == 0 && end == static_cast<DWORD>(GetWindowTextLengthA(edit));
}

inline std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> items;
  LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[300] = "";
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

// A step for a message box: keeps its caption and text, then presses OK.
inline Step ReadBox(std::string* caption, std::string* text) {
  return [caption, text](HWND box) {
    if (caption) *caption = vt::WindowText(box);
    *text = vt::MessageBoxText(box);
    vt::ClickButton(box, IDOK);
  };
}

// Puts a text into the view, not modified, with the given selection.
inline void SetView(const std::string& text, DWORD start, DWORD end) {
  SetWindowTextA(EditView, text.c_str());
  SendMessageA(EditView, EM_SETMODIFY, FALSE, 0);
  SendMessageA(EditView, EM_SETSEL, start, end);
}

inline std::pair<DWORD, DWORD> Selection() {
  DWORD start, end;
  GetEditSelection(EditView, &start, &end);
  return {start, end};
}

inline bool Modified() { return SendMessageA(EditView, EM_GETMODIFY, 0, 0) != 0; }

}  // namespace st

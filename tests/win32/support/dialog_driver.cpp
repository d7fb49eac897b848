/*
 * These helpers find dialog windows of a process by enumerating top-level windows of the dialog
 * class, then read and answer them through their controls. RunWithDialogs runs the action on the
 * calling thread, where modal loops keep handling messages. Meanwhile a second thread polls every
 * 5 ms for a new dialog, waits until its set-up is over, and hands it to the next step. Steps
 * answer with posted clicks, so the answering thread never waits inside a modal loop. Windows
 * beyond the steps, or left open too long, are dismissed and counted as strays.
 */
#include "support/dialog_driver.h"

#include <atomic>
#include <cstring>
#include <thread>

#include "support/vorna_driver.h"

namespace vt {

namespace {

// This is passed through EnumWindows' LPARAM. `found` stays null unless a window matches.
struct WindowSearch {
  DWORD processId;
  const char* className;
  bool visibleOnly;
  HWND found;
};

// Returning FALSE stops the enumeration at the first match, and TRUE goes on to the next window.
BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter) {
  WindowSearch* search = reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || (search->visibleOnly && !IsWindowVisible(window))) return TRUE;
  char className[64];
  GetClassNameA(window, className, sizeof className);
  if (std::strcmp(className, search->className) != 0) return TRUE;
  search->found = window;
  return FALSE;
}

// Cancels a window that no step answers (or Cancel-less boxes: OK).
void Dismiss(HWND window) { ClickButton(window, GetDlgItem(window, IDCANCEL) ? IDCANCEL : IDOK); }

}  // namespace

HWND FindTopLevel(DWORD processId, const char* className, bool visibleOnly) {
  WindowSearch search{processId, className, visibleOnly, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindDialog(DWORD processId) { return FindTopLevel(processId, "#32770", true); }

// SendMessageTimeout returns only once the dialog's thread has handled WM_NULL, or after 10
// seconds; the result is not used.
void SettleDialog(HWND dialog) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
}

// WaitFor polls the lambda, which keeps the last lookup in `dialog`, so the handle found is the
// one returned.
HWND WaitForDialog(DWORD processId, DWORD timeoutMs) {
  HWND dialog = nullptr;
  WaitFor([&] { return (dialog = FindDialog(processId)) != nullptr; }, timeoutMs);
  if (dialog) SettleDialog(dialog);
  return dialog;
}

// Text longer than the 4096-byte buffer comes back cut short.
std::string WindowText(HWND window) {
  char text[4096] = "";
  SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

std::string DialogItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? WindowText(item) : std::string();
}

std::string MessageBoxText(HWND box) { return DialogItemText(box, 65535); }

// Tries one known control id and then the other, since the field differs between dialog layouts.
HWND FileNameField(HWND dialog) {
  HWND field = GetDlgItem(dialog, 1152);
  return field ? field : GetDlgItem(dialog, 1148);
}

// Posting returns before the dialog acts. When the id has no button, a WM_COMMAND with that id
// goes to the dialog itself, which still closes a message box or dialog that lacks the button.
void ClickButton(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  if (button)
    PostMessageA(button, BM_CLICK, 0, 0);
  else
    PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

// SendMessage waits for the click to be handled, unlike ClickButton.
void Press(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void SetItemText(HWND dialog, int id, const std::string& text) {
  SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void SetChecked(HWND dialog, int id, bool on) {
  SendMessageA(GetDlgItem(dialog, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool Checked(HWND dialog, int id) { return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

HWND FocusOf(HWND window) {
  GUITHREADINFO info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

bool AllSelected(HWND edit) {
  // If start and end were left unchanged, start 1 against end 0 would read as not all selected; an
  // empty edit gives 0 and 0, which counts as all selected.
  DWORD start = 1, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start == 0 && end == static_cast<DWORD>(GetWindowTextLengthA(edit));
}

std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> items;
  LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[300] = "";
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

ScriptRun RunWithDialogs(const std::function<void()>& action, const std::vector<DialogStep>& steps) {
  std::atomic<bool> finished{false};
  std::atomic<int> handled{0}, strays{0};
  const DWORD process = GetCurrentProcessId();
  std::thread answerer([&] {
    HWND previous = nullptr;
    DWORD previousSince = 0;
    size_t next = 0;
    // The loop ends only once the action has returned; a dialog still open at that point is left
    // alone.
    while (!finished) {
      HWND window = FindDialog(process);
      // The same window still shown 5 seconds after it was handed out or last dismissed is
      // dismissed again. The 5-second clock restarts each time.
      if (window && window == previous && GetTickCount() - previousSince > 5000) {
        // A step left its window open: cancel it so that the action can end.
        ++strays;
        previousSince = GetTickCount();
        Dismiss(window);
        continue;
      }
      if (!window || window == previous) {
        Sleep(5);
        continue;
      }
      // Settling first makes sure controls the dialog fills in while it starts are in place before
      // a step reads or sets them.
      SettleDialog(window);  // its set-up is over before it is driven
      previous = window;
      previousSince = GetTickCount();
      if (next < steps.size()) {
        steps[next++](window);
        ++handled;
      } else {
        ++strays;
        Dismiss(window);
      }
    }
  });
  // The action blocks in any modal loop it starts, so the other thread must answer for it to
  // return.
  action();
  finished = true;
  answerer.join();
  return ScriptRun{handled, strays};
}

DialogStep ReadBox(std::string* caption, std::string* text) {
  return [caption, text](HWND box) {
    if (caption) *caption = WindowText(box);
    *text = MessageBoxText(box);
    ClickButton(box, IDOK);
  };
}

// The path is copied into the step, so the caller's string need not outlive it.
DialogStep ChooseFile(const std::string& path) {
  return [path](HWND dialog) {
    SendMessageA(FileNameField(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    ClickButton(dialog, IDOK);
  };
}

void ConfirmReplace(HWND question) {
  // The question's owner is the file dialog, and the wait is for that dialog to close or hide, so
  // the loop does not hand the still-visible dialog to the next step. A null owner ends the wait
  // at once.
  HWND dialog = GetWindow(question, GW_OWNER);
  ClickButton(question, IDYES);
  WaitFor([dialog] { return !dialog || !IsWindow(dialog) || !IsWindowVisible(dialog); }, 5000);
}

}  // namespace vt

// Test support: the one way the tests find, read and answer dialogs and message boxes, those of
// vorna.exe in another process and those the hosted main window shows in this one.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace vt {

// The first shown (or, with visibleOnly false, any) top-level window of the process with this class.
HWND FindTopLevel(DWORD processId, const char* className, bool visibleOnly = true);

// Dialogs and message boxes of a process: top-level windows of class "#32770".
HWND FindDialog(DWORD processId);
// Returns once the dialog's thread handles messages again (its set-up is over): a message sent
// from another thread is only handled when that thread is back in its message loop.
void SettleDialog(HWND dialog);
// Waits for a dialog of the process and for its set-up; null after the timeout.
HWND WaitForDialog(DWORD processId, DWORD timeoutMs = 10000);

std::string WindowText(HWND window);
std::string DialogItemText(HWND dialog, int id);
// A message box's text (the static with id 65535).
std::string MessageBoxText(HWND box);
// The file name field of an explorer-style open or save dialog (an edit, or a combo box with one).
HWND FileNameField(HWND dialog);

// Presses a button of a dialog (IDYES, IDNO, IDOK, ...) and returns at once.
void ClickButton(HWND dialog, int id);
// Presses a button and returns once the dialog has handled it.
void Press(HWND dialog, int id);
void SetItemText(HWND dialog, int id, const std::string& text);
void SetChecked(HWND dialog, int id, bool on);
bool Checked(HWND dialog, int id);
// The window that has the keyboard focus in the thread of `window`.
HWND FocusOf(HWND window);
// True when the edit field's whole text is selected.
bool AllSelected(HWND edit);
std::vector<std::string> ComboItems(HWND combo);

// Answering the dialogs this process shows while the test's thread waits in a modal loop.
// Step i gets the i-th dialog or message box, once its set-up is over, and must close it.
using DialogStep = std::function<void(HWND)>;

struct ScriptRun {
  int handled = 0;  // windows given to a step
  int strays = 0;   // windows shown beyond the steps, or left open by a step (closed at once)
};

// Runs `action` on this thread while a thread of its own answers the dialogs and message boxes
// of this process with `steps`. Windows beyond the steps, and a window that a step left open for
// five seconds, are cancelled and counted as strays, so an unexpected window never hangs a test.
ScriptRun RunWithDialogs(const std::function<void()>& action, const std::vector<DialogStep>& steps);

// A step for a message box: keeps its caption (when asked) and text, then presses OK.
DialogStep ReadBox(std::string* caption, std::string* text);

// A step for an open or save dialog: types `path` as the file name and presses OK.
DialogStep ChooseFile(const std::string& path);

// A step for a save dialog's question whether to replace an existing file: Yes, and back only
// once the dialog itself is gone, so that the next step gets the next window.
void ConfirmReplace(HWND question);

}  // namespace vt

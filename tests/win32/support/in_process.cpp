/*
 * These helpers host the program's main window on the test's own thread through StartVorna. Tests
 * then drive it with direct messages and Pump, and read the program's globals (EditView,
 * StatusBar, MainMenu, MainWindow) directly. RunScript pairs a menu command with the dialog
 * answerer. Close clears the modified flag before destroying the window, so no close question
 * appears, and then runs the message loop until WM_QUIT.
 */
#include "support/in_process.h"

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstring>

#include "app/commands.h"
#include "app/startup.h"
#include "resources/resource.h"
#include "view/edit_view.h"
#include "view/status_bar.h"
#include "view/window_state.h"

namespace vt {

InProcessVorna::InProcessVorna(const std::string& commandLine) : InProcessVorna(commandLine, nullptr, nullptr) {}

InProcessVorna::InProcessVorna(const std::string& commandLine, const char* programDirectory,
                               const std::function<void(const TempFolder&)>& prepare) {
  // Runs before StartVorna, so files it places in the folder are there when the program starts.
  if (prepare) prepare(folder_);
  main_ = StartVorna(GetModuleHandleA(nullptr), commandLine.c_str(), SW_SHOWNORMAL,
                     programDirectory ? programDirectory : folder_.path().c_str());
  // Handles what start-up posted, so the first checks see a settled window.
  Pump();
}

InProcessVorna::~InProcessVorna() { Close(); }

void InProcessVorna::Pump() {
  MSG message;
  // PeekMessage never waits: this returns once the thread's queue is empty.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void InProcessVorna::Close() {
  // Close returns at once on a second call, so an explicit Close followed by the destructor is
  // harmless.
  if (!main_ || !IsWindow(main_)) return;
  // A modified view would make the window ask before closing, and with no answering thread that
  // would block.
  if (EditView) SendMessageA(EditView, EM_SETMODIFY, FALSE, 0);
  DestroyWindow(main_);
  // The loop ends with the WM_QUIT that the window posts while it is destroyed.
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  main_ = nullptr;
}

ScriptRun RunScript(UINT command, const std::vector<DialogStep>& steps) {
  return RunWithDialogs(
      [command] {
        RunCommand(command);
        // The look at the shown file that a box of the command posted when it closed: a question
        // it asks is the script's to answer, not the next step's of the test.
        MSG message;
        while (PeekMessageA(&message, MainWindow, UM_CHECKFILE, UM_CHECKFILE, PM_REMOVE)) DispatchMessageA(&message);
      },
      steps);
}

HGLOBAL MakeDrop(const std::vector<std::string>& files) {
  // The layout is a DROPFILES header, then each name with its null, then one more null. For
  // {"a.txt"} that is sizeof(DROPFILES) + 6 + 1. GHND zeroes the block, so fields not set here are
  // 0.
  size_t size = sizeof(DROPFILES) + 1;
  for (const std::string& f : files) size += f.size() + 1;
  HGLOBAL memory = GlobalAlloc(GHND, size);
  DROPFILES* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  // pFiles is the offset from the header's start to the first name.
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = FALSE;
  char* names = reinterpret_cast<char*>(drop) + sizeof(DROPFILES);
  for (const std::string& f : files) {
    std::memcpy(names, f.c_str(), f.size() + 1);
    names += f.size() + 1;
  }
  *names = 0;
  GlobalUnlock(memory);
  return memory;
}

std::string ViewText() {
  int n = GetWindowTextLengthA(EditView);
  // GetWindowTextA needs room for the terminating null; the resize drops it.
  std::string text(static_cast<size_t>(n) + 1, '\0');
  GetWindowTextA(EditView, &text[0], n + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}

LRESULT FirstVisibleLine() { return SendMessageA(EditView, EM_GETFIRSTVISIBLELINE, 0, 0); }

DWORD LineStart(int line) { return static_cast<DWORD>(SendMessageA(EditView, EM_LINEINDEX, line, 0)); }

std::string StatusText(int part) {
  char text[1024] = "";
  LRESULT length = SendMessageA(StatusBar, SB_GETTEXTLENGTHA, static_cast<WPARAM>(part), 0);
  // The length is in the low word. A text that would not fit the 1024-byte buffer is reported
  // rather than read.
  if (LOWORD(length) >= sizeof text) return "(too long)";
  SendMessageA(StatusBar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
  return text;
}

void SetView(const std::string& text, DWORD start, DWORD end) {
  SetWindowTextA(EditView, text.c_str());
  // The modified flag is cleared after the text is set, so the view reads as unchanged whatever
  // setting the text did.
  SendMessageA(EditView, EM_SETMODIFY, FALSE, 0);
  SendMessageA(EditView, EM_SETSEL, start, end);
}

std::pair<DWORD, DWORD> Selection() {
  DWORD start, end;
  GetEditSelection(EditView, &start, &end);
  return {start, end};
}

bool Modified() { return SendMessageA(EditView, EM_GETMODIFY, 0, 0) != 0; }

bool MenuChecked(UINT id) { return (GetMenuState(MainMenu, id, MF_BYCOMMAND) & MF_CHECKED) != 0; }

bool MenuGrayed(UINT id) { return (GetMenuState(MainMenu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }

}  // namespace vt

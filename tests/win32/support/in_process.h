// Test support: the main window hosted in the test program itself, so that menus, the status
// bar and process-wide state can be checked directly.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/common/buffer_growth.h"
#include "support/dialog_driver.h"
#include "support/vorna_driver.h"

namespace vt {

// Starts the program's main window in this process with a fresh folder as its program folder.
class InProcessVorna {
 public:
  explicit InProcessVorna(const std::string& commandLine = "");
  // The same with another program folder (null: the fresh folder), once `prepare` (when given)
  // has put what it likes into the fresh folder.
  InProcessVorna(const std::string& commandLine, const char* programDirectory,
                 const std::function<void(const TempFolder&)>& prepare);
  ~InProcessVorna();
  HWND main() const { return main_; }
  const TempFolder& folder() const { return folder_; }
  // Handles every message waiting in this thread's queue.
  void Pump();
  // Closes the window without any question and waits for the end of the message loop.
  void Close();

 private:
  TempFolder folder_;
  HWND main_ = nullptr;
};

// Runs a menu command of the hosted window on this thread while its dialogs and message boxes
// are answered with `steps` (see RunWithDialogs).
ScriptRun RunScript(UINT command, const std::vector<DialogStep>& steps = {});

// A HDROP as the shell delivers it with WM_DROPFILES, for these files.
HGLOBAL MakeDrop(const std::vector<std::string>& files);

// The edit view of the hosted window: its whole text, its first visible line, and the index of
// the first character of a line.
std::string ViewText();
LRESULT FirstVisibleLine();
DWORD LineStart(int line);

// Text of a status bar part.
std::string StatusText(int part);

// Puts a text into the view, not modified, with the given selection.
void SetView(const std::string& text, DWORD start, DWORD end);
std::pair<DWORD, DWORD> Selection();
bool Modified();

bool MenuChecked(UINT id);
bool MenuGrayed(UINT id);

// Lets a working buffer grow no further than `limit` bytes for the life of the object.
struct BufferLimit {
  BufferLimit(vorna::GrowBuffer& buffer, int32_t limit) : buffer_(buffer) { buffer_.limit = limit; }
  ~BufferLimit() { buffer_.limit = INT32_MAX; }
  vorna::GrowBuffer& buffer_;
};

}  // namespace vt

#include "view/busy.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "view/edit_view.h"
#include "view/status_bar.h"
#include "core/common/strings.h"

namespace {

int BusyDepth = 0;

HCURSOR WaitCursor() { return LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)); }

// The text of the bar's first part into `out` (of `size` bytes); false when it does not fit.
bool FirstPartText(char* out, size_t size) {
  out[0] = 0;
  LRESULT length = LOWORD(SendMessageA(StatusBar, SB_GETTEXTLENGTHA, 0, 0));
  if (static_cast<size_t>(length) >= size) return false;
  SendMessageA(StatusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(out));
  return true;
}

// The length of the edit view's text in characters, from its line table: the window-text length
// of a large text costs as much as taking the text out where the control keeps it in another
// character form (Wine converts the whole text to count it).
long long ViewTextSize() {
  if (!EditView) return 0;
  LRESULT lines = SendMessageA(EditView, EM_GETLINECOUNT, 0, 0);
  LRESULT lastStart = SendMessageA(EditView, EM_LINEINDEX, static_cast<WPARAM>(lines > 0 ? lines - 1 : 0), 0);
  if (lastStart < 0) return 0;
  return static_cast<long long>(lastStart) + SendMessageA(EditView, EM_LINELENGTH, static_cast<WPARAM>(lastStart), 0);
}

// The name of the file without its folder.
const char* NameOf(const char* path) {
  const char* slash = std::strrchr(path, '\\');
  return slash ? slash + 1 : path;
}

// The cursor the window under the pointer shows when the pointer moves there, when that window
// is one of this thread's; otherwise the cursor of before.
void RestoreCursor(HCURSOR previous) {
  POINT at;
  HWND under = GetCursorPos(&at) ? WindowFromPoint(at) : nullptr;
  if (!under || GetWindowThreadProcessId(under, nullptr) != GetCurrentThreadId()) {
    SetCursor(previous);
    return;
  }
  LPARAM point = MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
  LRESULT hit = SendMessageA(under, WM_NCHITTEST, 0, point);
  SendMessageA(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(static_cast<WORD>(hit), WM_MOUSEMOVE));
}

}  // namespace

BusyScope::BusyScope(BusyWork work, const char* path, long long textSize) {
  note_[0] = before_[0] = 0;
  ++BusyDepth;
  previousCursor_ = SetCursor(WaitCursor());
  if (textSize <= BUSY_NOTE_MIN_SIZE || !StatusBar) return;
  if (work == BusyWork::Working || !path)
    vorna::CopyBounded(note_, sizeof note_, "Working ...");
  else
    std::snprintf(note_, sizeof note_, "%s %s ...", work == BusyWork::Loading ? "Loading" : "Saving", NameOf(path));
  if (!FirstPartText(before_, sizeof before_)) return;
  SetStatusText(0, note_);
  char shown[sizeof note_];
  noteShown_ = FirstPartText(shown, sizeof shown) && std::strcmp(shown, note_) == 0;
  // The work ahead keeps the window from painting: the note is painted now.
  if (noteShown_) UpdateWindow(StatusBar);
}

BusyScope::BusyScope(BusyWork work, const char* path) : BusyScope(work, path, ViewTextSize()) {}

BusyScope::~BusyScope() {
  char shown[sizeof note_];
  if (noteShown_ && StatusBar && FirstPartText(shown, sizeof shown) && std::strcmp(shown, note_) == 0)
    SendMessageA(StatusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(before_));
  --BusyDepth;
  RestoreCursor(previousCursor_);
}

bool KeepBusyCursor() {
  if (BusyDepth == 0) return false;
  SetCursor(WaitCursor());
  return true;
}

/*
 * Prepares the open and save dialogs: the filter string, a starting folder that can be reached
 * and, on systems that take a hook, a hook that subclasses the dialog's frame so the first dialog
 * of the run is enlarged. Network folders are probed on a separate thread with a two-second limit,
 * so an unreachable server cannot hold up the dialog; local folders are walked up to the nearest
 * existing one.
 */
#include "documents/file_dialogs.h"

#include <windows.h>
#include <commdlg.h>

#include <cstring>
#include <new>

#include "core/common/strings.h"
#include "core/documents/dialog_size.h"
#include "core/documents/paths.h"
#include "settings/settings_state.h"
#include "view/document_state.h"
#include "view/window_state.h"

constexpr DWORD PROBE_TIMEOUT_MS = 2000;

// The first file dialog of the run is made larger; the next ones keep the size the user gave.
static bool FileDialogEnlargePending = true;
static WNDPROC FileDialogFrameClassProc;

namespace {

// One probe of a network folder; shared by the waiting thread and the probing thread, freed by
// whichever is done with it last, so a probe that outlives its wait disturbs nothing.
struct PathProbe {
  // The folder probed; a copy, so the caller's buffer may change while the thread runs.
  char path[PATH_BUFFER];
  volatile LONG reachable;
  // Starts at 2, one for the waiting thread and one for the probing thread.
  volatile LONG references;
};

void ReleaseProbe(PathProbe* probe) {
  if (InterlockedDecrement(&probe->references) == 0) delete probe;
}

DWORD WINAPI PathProbeThread(LPVOID parameter) {
  PathProbe* probe = static_cast<PathProbe*>(parameter);
  // This call can block for a long time on an unreachable server, which is why it runs on its own
  // thread.
  probe->reachable = GetFileAttributesA(probe->path) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
  ReleaseProbe(probe);
  return 0;
}

bool ProbeNetworkPath(const char* path) {
  PathProbe* probe = new (std::nothrow) PathProbe;
  if (!probe) return false;
  vorna::CopyBounded(probe->path, sizeof probe->path, path);
  probe->reachable = 0;
  probe->references = 2;
  HANDLE thread = CreateThread(nullptr, 0, PathProbeThread, probe, 0, nullptr);
  if (!thread) {
    // The thread never started, so this is the only owner and no release is needed.
    delete probe;
    return false;
  }
  bool answered = WaitForSingleObject(thread, PROBE_TIMEOUT_MS) == WAIT_OBJECT_0;
  CloseHandle(thread);
  // A probe that times out counts as unreachable, even if it answers later.
  bool reachable = answered && probe->reachable;
  ReleaseProbe(probe);
  return reachable;
}

LRESULT CALLBACK FileDialogFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) try {
  // wParam nonzero means the frame is being shown; only the first showing of the run is enlarged.
  if (message == WM_SHOWWINDOW && wParam && FileDialogEnlargePending) {
    FileDialogEnlargePending = false;
    RECT desktop, main, client, window;
    if (GetClientRect(GetDesktopWindow(), &desktop) && GetClientRect(MainWindow, &main) &&
        GetClientRect(frame, &client) && GetWindowRect(frame, &window)) {
      int32_t width, height;
      // Gets the desktop, main window and dialog sizes; on false, the dialog keeps its own size.
      if (vorna::ComputeEnlargedDialogSize(desktop.right, desktop.bottom, main.right, main.bottom,
                                           client.right, client.bottom, window.right - window.left,
                                           &width, &height))
        SetWindowPos(frame, nullptr, window.left, window.top, width, height, SWP_NOZORDER);
    }
  }
  return CallWindowProcA(FileDialogFrameClassProc, frame, message, wParam, lParam);
} catch (...) {
  return 0;
}

}  // namespace

static UINT_PTR CALLBACK FileDialogHook(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  HWND frame = GetParent(dialog);
  // The hook runs in the child dialog, while the visible frame is its parent; the frame's window
  // procedure is replaced and the old one kept for chaining.
  if (frame)
    FileDialogFrameClassProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FileDialogFrameProc)));
  return TRUE;
}

void InitFileDialogState() {
  FileDialogEnlargePending = true;
  FileDialogFrameClassProc = nullptr;
}

void CheckPathReachable(char* path) {
  if (!path || !path[0]) return;
  // A second character '\\' catches UNC paths such as "\\server\share".
  if (path[1] == '\\') {
    if (!ProbeNetworkPath(path))
      vorna::CopyBounded(path, PATH_BUFFER, SettingsWritable ? ProgramDirectory : DocumentsDirectory());
    return;
  }
  vorna::WalkUpToExistingFolder(path, [](const char* p) { return GetFileAttributesA(p) != INVALID_FILE_ATTRIBUTES; });
}

// destination must hold all four strings with their zeros plus one more zero, e.g. "Text
// Files\0*.txt\0All Files\0*.*\0\0".
void BuildFileFilter(char* destination) {
  char* p = destination;
  auto put = [&p](const char* text) {
    size_t n = std::strlen(text) + 1;
    std::memcpy(p, text, n);
    p += n;
  };
  put("Text Files");
  put(Settings.TextFiles);
  put("All Files");
  put("*.*");
  *p = 0;
}

void PrepareFileDialog(OPENFILENAMEA& dialog, char* file, char* filter, DWORD flags) {
  std::memset(&dialog, 0, sizeof dialog);
  bool hooked = OsWin2000Plus || OsWinME;
  // Systems that are neither OsWin2000Plus nor OsWinME get the size of the older structure and no
  // hook.
  dialog.lStructSize = hooked ? sizeof dialog : OPENFILENAME_SIZE_VERSION_400A;
  dialog.hwndOwner = MainWindow;
  dialog.lpstrFilter = filter;
  dialog.lpstrFile = file;
  // file must hold PATH_BUFFER bytes.
  dialog.nMaxFile = PATH_BUFFER;
  dialog.lpstrFileTitle = Settings.DocumentTitle;
  dialog.nMaxFileTitle = sizeof Settings.DocumentTitle;
  dialog.lpstrInitialDir = Settings.OpenDirectory;
  dialog.lpstrDefExt = "txt";
  dialog.Flags = flags | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLESIZING | OFN_FORCESHOWHIDDEN;
  if (hooked) {
    dialog.Flags |= OFN_ENABLEHOOK;
    dialog.lpfnHook = FileDialogHook;
  }
}

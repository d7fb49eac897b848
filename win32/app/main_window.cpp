/*
 * Main window procedure. WM_CREATE builds the status bar, the edit view, the buffers and the
 * menus, then requests the open of a start file. Activation queues a single UM_CHECKFILE that
 * compares the file on disk with the text. WM_CLOSE asks about unsaved text; after a No or Cancel,
 * a 500 ms quiet period (ClosePromptQuiet with CLOSE_PROMPT_TIMER) keeps a second close from
 * asking again. WM_DESTROY frees the brush, buffers, menus, tray icon and font, writes the
 * settings, and ends the message loop. Minimising hides the window behind a tray icon.
 */
#include "app/main_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>

#include "app/commands.h"
#include "app/view_options.h"
#include "appearance/appearance.h"
#include "core/common/strings.h"
#include "core/documents/paths.h"
#include "documents/file_format.h"
#include "documents/file_watch.h"
#include "documents/follow.h"
#include "documents/open_request.h"
#include "documents/recent_menus.h"
#include "documents/save.h"
#include "documents/system_recent_lists.h"
#include "external/external_commands.h"
#include "resources/resource.h"
#include "settings/settings_io.h"
#include "settings/settings_state.h"
#include "tools/tool_menus.h"
#include "view/buffers.h"
#include "view/busy.h"
#include "view/caption.h"
#include "view/document_state.h"
#include "view/edit_view.h"
#include "view/message_boxes.h"
#include "view/status_bar.h"
#include "view/window_state.h"

namespace {

// Set while a look at the document's file is posted.
bool FileCheckPosted = false;

LRESULT OnCreate(HWND window) {
  // Set here because CreateWindowExA has not returned yet and CreateEditView uses MainWindow as
  // the parent.
  MainWindow = window;
  FileCheckPosted = false;
  StatusBar = CreateStatusBar(window);
  DragAcceptFiles(window, TRUE);
  // Only for a start file with wrapping on: when IsSpecialFontFile marks it through NfoDizFile,
  // the wrapping setting becomes 2.
  if (PendingOpen.source == OpenFrom::StartCommandLine && Settings.WordWrapSetting != 0) {
    IsSpecialFontFile(DocumentPath);
    if (NfoDizFile) Settings.WordWrapSetting = 2;
  }
  // The view is made at the size the first WM_SIZE gives it, so that showing the window does not
  // lay it out a second time.
  RECT client;
  GetClientRect(window, &client);
  RECT area = EditViewArea(client.right, client.bottom);
  // Each side is at least 1 pixel, even in a client area too small for the view.
  EditView = CreateEditView(nullptr, area.right > 1 ? area.right : 1, area.bottom > 1 ? area.bottom : 1,
                            Settings.WordWrapSetting != 0);
  InitEditFonts(EditView);
  CreateWorkingBuffers();
  MainMenu = GetMenu(window);
  BuildRecentMenu(MainMenu, RECENT_FILES_MENU_POSITION);
  // The MRU lists are turned off on Windows 9x, NT 4 and Vista or later; elsewhere their menu is
  // shown when enabled.
  if (OsWin9x || OsNT4 || OsVistaPlus)
    Settings.MRUListsEnabled = false;
  else if (Settings.MRUListsEnabled)
    ShowMRUListsMenu(true);
  BuildFavoritesMenu(MainMenu);
  BuildInsertMenuLabels();
  SetRotate13Label();
  CheckFormatMenu(LinuxFlag);
  CheckStatusBarMenu();
  CheckWordWrapMenu(Settings.WordWrapSetting != 0);
  UpdateFollowMenu();
  SendMessageA(EditView, EM_SETMODIFY, FALSE, 0);
  // The start file goes through the same open request as a dropped file, tagged CommandLine.
  if (PendingOpen.source == OpenFrom::StartCommandLine) PostOpenRequest(DocumentPath, OpenFrom::CommandLine);
  return 0;
}

// The child windows: the status bar at the bottom while shown, the edit view above it.
void LayoutChildWindows(WPARAM wParam, LPARAM lParam) {
  bool barShown = StatusBarShown();
  if (barShown) LayoutStatusBar(wParam, lParam);
  if (!barShown && !EditView) return;
  RECT area = EditViewArea(LOWORD(lParam), HIWORD(lParam));
  MoveWindow(EditView, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
  // The first layout with the bar shown fills the status texts and the caption once;
  // StatusTextsFilled keeps later resizes from repeating it.
  if (barShown && !StatusTextsFilled) {
    StatusTextsFilled = true;
    UpdateStatusPosition();
    UpdateCaption(DocumentPath);
  }
}

// What a question about the file's change asked for.
void ApplyFileChange(FileChangeOutcome outcome) {
  if (outcome == FileChangeOutcome::Reload) ReloadCommand();
  if (outcome == FileChangeOutcome::MarkModified) SendMessageA(EditView, EM_SETMODIFY, TRUE, 0);
}

void OnActivate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) return;
  if (GetForegroundWindow() == MainWindow && EditView && IsWindow(EditView)) SetFocus(EditView);
  // The look at the file runs once the message that activated the window (a command whose box
  // closed, say) is over.
  if (!FileCheckPosted) FileCheckPosted = PostMessageA(MainWindow, UM_CHECKFILE, 0, 0) != 0;
}

void OnCheckFile() {
  // Cleared first, so the next activation can post again even when this check returns early.
  FileCheckPosted = false;
  // While following, the look once a second takes every change in.
  if (ClosingFlag || FollowingEnd()) return;
  // CheckDocumentFile learns whether the text has unsaved changes; ApplyFileChange carries out its
  // answer.
  ApplyFileChange(CheckDocumentFile(SendMessageA(EditView, EM_GETMODIFY, 0, 0) != 0));
}

void OnKeyDown(WPARAM key) {
  // Escape and Alt+F4 that reach the main window close it through a posted WM_CLOSE.
  if (key == VK_ESCAPE || (key == VK_F4 && (GetKeyState(VK_MENU) & 0x8000)))
    PostMessageA(MainWindow, WM_CLOSE, 0, 0);
}

bool OnSysCommand(WPARAM command) {
  // The low four bits of a system command are used by the system, so they are masked off.
  // Returning true keeps DefWindowProcA from minimising as well.
  if ((command & 0xFFF0) != SC_MINIMIZE) return false;
  ShowWindow(MainWindow, SW_HIDE);
  AddTrayIcon();
  return true;
}

void OnTimer(WPARAM id) {
  if (id == FOLLOW_TIMER) ApplyFileChange(FollowTick());
  // The close-prompt timer fires once: it is killed on its first tick, which ends the quiet
  // period.
  if (id != CLOSE_PROMPT_TIMER) return;
  KillTimer(MainWindow, CLOSE_PROMPT_TIMER);
  ClosePromptQuiet = false;
}

void OnInitMenuPopup(WPARAM menu) {
  UpdateFollowMenu();
  // The MRU lists menu is filled only as it opens, and never on Windows 9x.
  if (MRUListsMenu && reinterpret_cast<HMENU>(menu) == MRUListsMenu && !OsWin9x) FillMRUListsMenu();
}

void OnMenuSelect(WPARAM wParam) {
  if (!StatusBarShown() || !Settings.StatusBarSetting) return;
  UINT id = LOWORD(wParam);
  char label[PATH_BUFFER];
  const char* path = nullptr;
  // An id is offset from the range's first id to index the array; for example, IDM_RECENT_FIRST +
  // 2 shows Settings.RecentFiles[2].
  if (id >= IDM_RECENT_FIRST && id <= IDM_RECENT_LAST) path = Settings.RecentFiles[id - IDM_RECENT_FIRST];
  if (id >= IDM_FAVORITE_FIRST && id <= IDM_FAVORITE_LAST) path = Settings.Favorites[id - IDM_FAVORITE_FIRST];
  // The path is shown only while the menu actually has an item with this id.
  if (path && GetMenuStringA(MainMenu, id, label, sizeof label, MF_BYCOMMAND) > 0)
    SendMessageA(StatusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(path));
}

void OnDropFiles(WPARAM wParam) {
  HDROP drop = reinterpret_cast<HDROP>(wParam);
  char name[PATH_BUFFER] = "";
  // Only the first dropped file is opened; the drop handle is released either way.
  DragQueryFileA(drop, 0, name, sizeof name);
  if (name[0]) PostOpenRequest(name, OpenFrom::Drop);
  DragFinish(drop);
}

// Menu commands, and the edit view's notice that its text changed.
void OnCommand(WPARAM wParam, LPARAM lParam) {
  // An EN_CHANGE from the edit view is a notice, not a command id, so it is sorted out before
  // RunCommand.
  if (HIWORD(wParam) == EN_CHANGE && lParam && reinterpret_cast<HWND>(lParam) == EditView) {
    OnViewTextChanged();
    return;
  }
  RunCommand(LOWORD(wParam));
}

void OnClose() {
  // The flag holds during the question and the save; a failed save or Cancel clears it again, so
  // the window stays usable.
  ClosingFlag = true;
  int answer = IDYES;
  // The question is asked only for modified text and never in the quiet period.
  if (SendMessageA(EditView, EM_GETMODIFY, 0, 0) && !ClosePromptQuiet) {
    char question[700];
    SaveMode mode;
    if (DocumentPath[0] && Settings.DocumentTitle[0]) {
      // The name of the file the answer Yes writes: DocumentTitle may name a file whose load
      // failed, or a Base64 output file.
      char name[PATH_BUFFER];
      vorna::CopyBounded(name, sizeof name, DocumentPath);
      vorna::FileNameOfPath(name);
      std::snprintf(question, sizeof question, " %s to %s ?", "Save modified Text ", name);
      mode = SaveMode::ToPath;
    } else {
      std::snprintf(question, sizeof question, "   %s ?", "Save modified Text ");
      mode = SaveMode::AskName;
    }
    answer = CaptionBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
      // A save that did not go through keeps the window open.
      if (!ApplySaveOutcome(SaveDocument(DocumentPath, mode))) {
        if (mode == SaveMode::ToPath && FormatWillChange()) SendMessageA(EditView, EM_SETMODIFY, FALSE, 0);
        ClosingFlag = false;
        return;
      }
      SendMessageA(EditView, EM_SETMODIFY, FALSE, 0);
      // A name chosen in the dialog joins the recent files.
      if (mode == SaveMode::AskName) {
        AddRecentFile(DocumentPath);
        BuildRecentMenu(MainMenu, RECENT_FILES_MENU_POSITION);
      }
    } else {
      // Both No and Cancel come here: for the next 500 ms a further WM_CLOSE destroys without
      // asking.
      SetTimer(MainWindow, CLOSE_PROMPT_TIMER, 500, nullptr);
      ClosePromptQuiet = true;
    }
  }
  if (answer == IDCANCEL) {
    ClosingFlag = false;
    return;
  }
  // Reached with Yes after a good save, with No, or with unmodified text.
  DestroyWindow(MainWindow);
}

void OnDestroy() {
  ClosingFlag = true;
  if (BackgroundBrush) {
    DeleteObject(BackgroundBrush);
    BackgroundBrush = nullptr;
  }
  ReleaseWorkingBuffers();
  StopFollowing();
  if (ClosePromptQuiet) {
    KillTimer(MainWindow, CLOSE_PROMPT_TIMER);
    ClosePromptQuiet = false;
  }
  RemoveTrayIcon();
  for (HMENU& menu : MRUSubMenus) {
    if (menu) DestroyMenu(menu);
    menu = nullptr;
  }
  if (MRUListsMenu) {
    DestroyMenu(MRUListsMenu);
    MRUListsMenu = nullptr;
  }
  // The settings are written on every destroy, while MainWindow is still a valid owner.
  SaveSettingsToFile(MainWindow);
  if (EditFont) {
    DeleteObject(EditFont);
    EditFont = nullptr;
  }
  // RunMessageLoop ends with exit code 0.
  PostQuitMessage(0);
}

void OnTrayNotify(LPARAM lParam) {
  if (lParam == WM_LBUTTONUP || lParam == WM_LBUTTONDBLCLK) ShowWindow(MainWindow, SW_SHOW);
}

void CreateListMenus() {
  // One popup per MRUSubMenus slot, made once the window is shown (UM_CREATELISTMENUS from
  // StartVorna).
  for (HMENU& menu : MRUSubMenus) menu = CreatePopupMenu();
}

void FillTrayData(NOTIFYICONDATAA& data) {
  std::memset(&data, 0, sizeof data);
  // The version 1 layout caps the tip at 64 characters, which is the bound AddTrayIcon copies.
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = MainWindow;
  data.uID = ID_TRAYICON;
  // Adding and deleting both fill the same window and id, which together identify the icon.
  data.hIcon = TrayIconHandle;
}

}  // namespace

void AddTrayIcon() {
  NOTIFYICONDATAA data;
  FillTrayData(data);
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = UM_TRAYNOTIFY;
  vorna::CopyBounded(data.szTip, 64, Settings.ProgramCaption);
  Shell_NotifyIconA(NIM_ADD, &data);
}

void RemoveTrayIcon() {
  NOTIFYICONDATAA data;
  FillTrayData(data);
  Shell_NotifyIconA(NIM_DELETE, &data);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
  switch (message) {
    case WM_CREATE: return OnCreate(window);
    case WM_SIZE: LayoutChildWindows(wParam, lParam); return 0;
    case WM_ACTIVATE: OnActivate(wParam); return 0;
    // TRUE keeps the busy cursor; otherwise DefWindowProcA sets the class cursor.
    case WM_SETCURSOR: if (KeepBusyCursor()) return TRUE; break;
    case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
      return OnCtlColor(reinterpret_cast<HDC>(wParam));
    case WM_KEYDOWN: case WM_SYSKEYDOWN: OnKeyDown(wParam); return 0;
    case WM_SYSCOMMAND: if (OnSysCommand(wParam)) return 0; break;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_INITMENUPOPUP: OnInitMenuPopup(wParam); return 0;
    case WM_MENUSELECT: OnMenuSelect(wParam); return 0;
    case WM_DROPFILES: OnDropFiles(wParam); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_COMMAND: OnCommand(wParam, lParam); return 0;
    case UM_TRAYNOTIFY: OnTrayNotify(lParam); return 0;
    case UM_CREATELISTMENUS: CreateListMenus(); return 0;
    case UM_EXPLOREFOLDER: ExploreDocumentFolder(); return 0;
    case UM_CHECKFILE: OnCheckFile(); return 0;
  }
  // Unhandled messages, and the cases that break out, go to the default procedure; a caught
  // exception returns 0.
  return DefWindowProcA(window, message, wParam, lParam);
} catch (...) {
  return 0;
}

/*
 * Starts the program. StartVorna resets the state of every module, reads the command line, finds
 * the Windows and program folders, and loads the settings from vorna.ini beside the program. It
 * then computes the window placement, registers the class and creates the main window, whose
 * WM_CREATE builds the rest. It returns null when the settings fail to load, when a large start
 * file is handed off, or when the class or window cannot be made. RunMessageLoop then pumps
 * messages through the accelerator table until WM_QUIT.
 */
#include "app/startup.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "app/key_commands.h"
#include "app/main_window.h"
#include "appearance/appearance.h"
#include "core/app/command_line.h"
#include "core/common/strings.h"
#include "core/documents/paths.h"
#include "documents/crash_recovery.h"
#include "documents/file_dialogs.h"
#include "documents/file_watch.h"
#include "documents/follow.h"
#include "documents/open_request.h"
#include "external/run_program.h"
#include "resources/resource.h"
#include "search/search_commands.h"
#include "search/search_state.h"
#include "settings/settings_io.h"
#include "settings/settings_state.h"
#include "tools/tool_commands.h"
#include "tools/tool_state.h"
#include "view/document_state.h"
#include "view/edit_view.h"
#include "view/message_boxes.h"
#include "view/status_bar.h"
#include "view/window_state.h"

namespace {

void ProbeWindowsVersion() {
  OSVERSIONINFOA version;
  std::memset(&version, 0, sizeof version);
  version.dwOSVersionInfoSize = sizeof version;
  // When the call fails, every flag keeps the value it already had.
  if (!GetVersionExA(&version)) return;
  DWORD platform = version.dwPlatformId, major = version.dwMajorVersion, minor = version.dwMinorVersion;
  // Platform 1 is the Windows 9x family and 2 is NT. OsWin9x covers minor versions 0 and 10 only,
  // so minor 90 sets OsWinME alone. Major 5 or higher on NT counts as Windows 2000 or later, and 6
  // or higher as Vista or later.
  OsWin9x = platform == 1 && (minor == 0 || minor == 10);
  OsWin98 = platform == 1 && minor == 10;
  OsWinME = platform == 1 && minor == 90;
  OsNT4 = platform == 2 && major == 4;
  OsWin2000Plus = platform == 2 && major >= 5;
  OsVistaPlus = platform == 2 && major >= 6;
}

// A file named on the command line that is too large for a system older than Windows 2000 goes
// to the alternative editor, and the program ends. True when that happened.
bool HandOffAtStart() {
  FILE* file = std::fopen(DocumentPath, "rb");
  // A file that cannot be opened is not handed off, and the start goes on.
  if (!file) return false;
  std::fseek(file, 0, SEEK_END);
  // _ftelli64 gives a 64-bit size, so files past 2 GB are measured correctly.
  long long size = _ftelli64(file);
  std::fclose(file);
  // At or above the limit the start ends, even when no program is set in AppF7F8.
  if (size < LARGE_FILE_LIMIT) return false;
  if (Settings.AppF7F8[0]) RunWithDocument(Settings.AppF7F8, DocumentPath);
  return true;
}

vorna::WindowRect ComputeStartRectangle(const vorna::CommandLineRequest& request) {
  vorna::ScreenRect saved;
  // The four saved values are read as left, top, right and bottom.
  saved.left = Settings.SavedWindowPos.value[0];
  saved.top = Settings.SavedWindowPos.value[1];
  saved.right = Settings.SavedWindowPos.value[2];
  saved.bottom = Settings.SavedWindowPos.value[3];
  RECT desktop;
  HWND desktopWindow = GetDesktopWindow();
  // Without a desktop rectangle, sizes of 0 are passed with haveDesktop false.
  bool haveDesktop = desktopWindow && GetWindowRect(desktopWindow, &desktop);
  const vorna::ScreenRect* placement =
      request.kind == vorna::CommandLineKind::Placement ? &request.placement : nullptr;
  return vorna::PlaceMainWindow(saved, placement, haveDesktop, haveDesktop ? desktop.right : 0,
                                haveDesktop ? desktop.bottom : 0);
}

bool RegisterMainClass(HINSTANCE instance) {
  WNDCLASSEXA windowClass;
  std::memset(&windowClass, 0, sizeof windowClass);
  windowClass.cbSize = sizeof windowClass;  // 48
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, "APPICON");
  windowClass.hIconSm = LoadIconA(instance, "APPICON");
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  // A system colour index plus one is the standard way to name a class background brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszMenuName = "VORNAMENU";
  windowClass.lpszClassName = "VORNA";
  // A second start in the same process (the in-process tests) finds the class already there.
  return RegisterClassExA(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Names in one message the files that kept a text when the program last crashed.
void ReportRecoveryFiles() {
  char list[2048];
  // Nothing is reported when no recovery file is found.
  if (!FindRecoveryFiles(list, sizeof list)) return;
  // The 64 extra bytes hold the fixed sentence around the list.
  char text[sizeof list + 64];
  std::snprintf(text, sizeof text, "Text that was not saved when Vorna ended was kept in:\n%s", list);
  InfoBox(text);
}

}  // namespace

bool GetProgramDirectory(HINSTANCE instance, char* out) {
  // out must hold PATH_BUFFER bytes; it stays empty on failure.
  out[0] = 0;
  char module[PATH_BUFFER];
  DWORD n = GetModuleFileNameA(instance, module, sizeof module);
  // A length equal to the buffer size means the module path was cut.
  if (n == 0 || n >= sizeof module) return false;
  vorna::SplitPathParts parts;
  vorna::SplitPath(module, parts);
  std::snprintf(out, PATH_BUFFER, "%s%s", parts.drive, parts.directory);
  // ProgramDrive is filled here too, as StartVorna does for a given directory.
  vorna::CopyBounded(ProgramDrive, sizeof ProgramDrive, parts.drive);
  return true;
}

void RestrictDllSearch() {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (!kernel) return;
  using SetDefaultDllDirectoriesCall = BOOL(WINAPI*)(DWORD);
  using SetDllDirectoryCall = BOOL(WINAPI*)(LPCSTR);
  // SetDefaultDllDirectories is looked up at run time because older kernels lack it.
  auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesCall>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
  // The system folder, and the folders the program adds itself (none).
  if (setDefault && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_USER_DIRS)) return;
  auto setDirectory =
      reinterpret_cast<SetDllDirectoryCall>(reinterpret_cast<void*>(GetProcAddress(kernel, "SetDllDirectoryA")));
  // The fallback: SetDllDirectoryA with an empty string removes the current directory from the DLL
  // search order.
  if (setDirectory) setDirectory("");
}

HWND StartVorna(HINSTANCE instance, const char* commandLine, int show, const char* programDirectory) {
  // Every Init call runs before any value is set, so a second start in the same process begins
  // from the same state.
  InitProcessValues();
  InitWindowState();
  InitSettingsState();
  InitDocumentState();
  InitOpenRequest();
  InitFileWatchState();
  InitFollowState();
  InitStatusBarState();
  InitEditViewState();
  SetEditViewProc(EditViewProc);
  InitAppearanceState();
  InitSearchState();
  InitToolState();
  InitKeyState();
  InitFileDialogState();
  AppInstance = instance;
  // Built once more after the settings are loaded, so the texts can follow them.
  BuildProgramTexts();
  InitCommonControls();
  BuildCaseFoldTable();

  vorna::CommandLineRequest request = vorna::ParseCommandLine(commandLine);
  if (request.kind == vorna::CommandLineKind::File) {
    vorna::CopyBounded(DocumentPath, sizeof DocumentPath, request.path);
    PendingOpen.source = OpenFrom::StartCommandLine;
    // The special-font check uses the path alone, before the settings are loaded.
    SpecialFontActive = IsSpecialFontFile(DocumentPath);
  }

  GetWindowsDirectoryA(WindowsDirectory, sizeof WindowsDirectory);
  vorna::AdjustTrailingBackslash(WindowsDirectory, 0);
  if (programDirectory) {
    vorna::CopyBounded(ProgramDirectory, sizeof ProgramDirectory, programDirectory);
    vorna::SplitPathParts parts;
    vorna::SplitPath(programDirectory, parts);
    vorna::CopyBounded(ProgramDrive, sizeof ProgramDrive, parts.drive);
  } else {
    GetProgramDirectory(instance, ProgramDirectory);
  }
  char root[8];
  std::snprintf(root, sizeof root, "%s\\", ProgramDrive);
  // Settings are not written when the program runs from drive A or from a CD-ROM drive; root
  // becomes the drive with a backslash.
  if (ProgramDrive[0] == 'A' || GetDriveTypeA(root) == DRIVE_CDROM) SettingsWritable = false;
  ProbeWindowsVersion();
  vorna::AdjustTrailingBackslash(ProgramDirectory, 1);
  std::snprintf(SettingsFile, sizeof SettingsFile, "%s%s", ProgramDirectory, "vorna.ini");

  // The load is told whether a start file was given; a failed load ends the start.
  if (!LoadSettingsFromFile(PendingOpen.source == OpenFrom::StartCommandLine)) return nullptr;
  BuildProgramTexts();

  vorna::WindowRect placement = ComputeStartRectangle(request);
  // Handing off happens only for a start file on systems older than Windows 2000.
  if (request.kind == vorna::CommandLineKind::File && !OsWin2000Plus && HandOffAtStart()) return nullptr;

  ApplyHighlightRule();
  TrayIconHandle = LoadIconA(instance, "APPICON");
  // The brush is made only when none exists yet.
  if (!BackgroundBrush) BackgroundBrush = CreateSolidBrush(Settings.BackgroundColor);
  if (!RegisterMainClass(instance)) return nullptr;

  CreateWindowExA(WS_EX_CLIENTEDGE, "VORNA", WindowTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, placement.x,
                  placement.y, placement.width, placement.height, nullptr, nullptr, instance, nullptr);
  // MainWindow is set inside WM_CREATE, so it is checked instead of the return value of
  // CreateWindowExA.
  if (!MainWindow) return nullptr;
  ShowWindow(MainWindow, show);
  UpdateWindow(MainWindow);
  // Sent after the window is shown, so the MRU popups exist before any menu opens.
  SendMessageA(MainWindow, UM_CREATELISTMENUS, 0, 0);
  // Recovery is installed once the window exists; files kept after an earlier crash are reported
  // after that.
  InstallCrashRecovery();
  ReportRecoveryFiles();
  return MainWindow;
}

int RunMessageLoop() {
  HACCEL accelerators = LoadAcceleratorsA(AppInstance, "VORNAACCEL");
  MSG message;
  message.wParam = 0;
  BOOL got;
  while ((got = GetMessageA(&message, nullptr, 0, 0)) != 0) {
    // GetMessageA returns -1 on an error, which ends the loop.
    if (got == -1) break;
    if (!TranslateAcceleratorA(MainWindow, accelerators, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  // After WM_QUIT, wParam holds the exit code, which is 0 as posted by OnDestroy.
  return static_cast<int>(message.wParam);
}

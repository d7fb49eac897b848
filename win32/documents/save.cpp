#include <windows.h>
#include <commdlg.h>

#include <cstdio>
#include <cstring>

#include "app/app_state.h"
#include "app/buffers.h"
#include "app/edit_view.h"
#include "app/status_bar.h"
#include "core/documents/line_endings.h"
#include "core/documents/paths.h"
#include "documents/document_state.h"
#include "documents/documents.h"
#include "documents/recent_menus.h"
#include "settings/settings_io.h"
#include "settings/settings_state.h"

namespace {

bool AskFormatQuestion() {
  int answer = MessageBoxA(MainWindow, "File will not be saved in its original format ! Save anyway ?",
                           Settings.ProgramCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  return answer == IDYES;
}

bool ShowSaveDialog(char* buffer) {
  if (buffer[0]) {
    vorna::DirectoryOfPath(Settings.OpenDirectory, buffer);
    if (Settings.OpenDirectory[0]) vorna::FileNameOfPath(buffer);
  } else {
    vorna::CopyBounded(buffer, PATH_BUFFER, Settings.DefaultFileName);
  }
  char filter[1024];
  BuildFileFilter(filter);
  OPENFILENAMEA dialog;
  PrepareFileDialog(dialog, buffer, filter, OFN_OVERWRITEPROMPT);
  return GetSaveFileNameA(&dialog) != 0;
}

void ShowCannotWrite() {
  char text[700];
  std::snprintf(text, sizeof text, "%s %s !", "Cannot write to file", Settings.DocumentTitle);
  MessageBoxA(MainWindow, text, Settings.ProgramCaption, MB_ICONERROR);
}

// The bytes to write, taken from the edit view before the file is touched.
bool TakeText(const char** bytes, size_t* count) {
  int length = GetWindowTextLengthA(EditView);
  if (!EnsureWorkBuffer(length + 1)) return false;
  GetWindowTextA(EditView, WorkBuffer(), length + 1);
  WorkBuffer()[length] = 0;
  if (!LinuxFlag) {
    *bytes = WorkBuffer();
    *count = static_cast<size_t>(length);
    return true;
  }
  if (!EnsureTextBuffer(length + 1)) return false;
  *count = vorna::ConvertToLf(TextBuffer(), WorkBuffer(), static_cast<size_t>(length));
  *bytes = TextBuffer();
  return true;
}

// Writes through a new stream, or in place through the existing file. False when the file
// cannot be opened (*opened false) or the bytes do not all reach it.
bool WriteFileBytes(const char* path, const char* bytes, size_t count, bool* opened) {
  FILE* stream = std::fopen(path, "wb");
  HANDLE handle = INVALID_HANDLE_VALUE;
  if (!stream)
    handle = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  *opened = stream || handle != INVALID_HANDLE_VALUE;
  if (!*opened) return false;
  bool written;
  if (stream) {
    written = std::fwrite(bytes, 1, count, stream) == count;
  } else {
    DWORD done = 0;
    written = WriteFile(handle, bytes, static_cast<DWORD>(count), &done, nullptr) && done == count;
    written = SetEndOfFile(handle) && written;
  }
  if (!ClosingFlag) UpdateCaption(path);
  if (stream)
    written = std::fclose(stream) == 0 && written;
  else
    CloseHandle(handle);
  return written;
}

void AfterSettingsFileSaved() {
  if (ClosingFlag) {
    SettingsWritable = false;
    return;
  }
  LoadUserDefined();
  ShowMRUListsMenu(Settings.MRUListsEnabled);
  BuildFavoritesMenu(MainMenu);
  BuildInsertMenuLabels();
}

}  // namespace

int SaveDocument(char* path, int mode) {
  if (mode == 0 && NulFlag) {
    if (!AskFormatQuestion()) return 0;
    NulFlag = false;
  }
  char buffer[PATH_BUFFER];
  vorna::CopyBounded(buffer, sizeof buffer, path);
  if (!buffer[0]) CheckPathReachable(Settings.OpenDirectory);
  if (mode == 1 || mode == 2 || !buffer[0]) {
    if (!ShowSaveDialog(buffer)) return 0;
    vorna::CopyBounded(path, PATH_BUFFER, buffer);
    vorna::DirectoryOfPath(Settings.OpenDirectory, path);
    if (mode == 2) return 1;
  }
  const char* bytes = nullptr;
  size_t count = 0;
  if (!TakeText(&bytes, &count)) return 0;
  bool opened = false;
  if (!WriteFileBytes(path, bytes, count, &opened)) {
    ShowCannotWrite();
    return 0;
  }
  if (lstrcmpiA(path, SettingsFile) == 0) AfterSettingsFileSaved();
  return 1;
}

void UpdateCaption(const char* path) {
  char caption[PATH_BUFFER + 64];
  if (path[0]) {
    char name[PATH_BUFFER];
    vorna::CopyBounded(name, sizeof name, path);
    if (Settings.StatusBarSetting) vorna::FileNameOfPath(name);
    std::snprintf(caption, sizeof caption, "%s - %s", Settings.ProgramCaption, name);
  } else {
    vorna::CopyBounded(caption, sizeof caption, WindowTitle);
  }
  SetWindowTextA(MainWindow, caption);
  SetStatusText(0, path);
}

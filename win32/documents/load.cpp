#include "documents/load.h"

#include <windows.h>
#include <commdlg.h>
#include <io.h>

#include <cstdio>
#include <cstring>

#include "appearance/appearance.h"
#include "core/common/strings.h"
#include "core/documents/line_endings.h"
#include "core/documents/paths.h"
#include "documents/file_calls.h"
#include "documents/file_dialogs.h"
#include "documents/file_encoding.h"
#include "documents/file_format.h"
#include "documents/file_watch.h"
#include "documents/open_request.h"
#include "documents/recent_menus.h"
#include "settings/settings_io.h"
#include "settings/settings_state.h"
#include "view/buffers.h"
#include "view/busy.h"
#include "view/caption.h"
#include "view/document_state.h"
#include "view/edit_view.h"
#include "view/message_boxes.h"
#include "view/view_text.h"
#include "view/window_state.h"

// Largest file the 32-bit program takes in: the raw bytes and the converted text (up to twice
// the size) must both fit signed 32-bit buffer sizes.
constexpr long long MAX_LOADABLE_SIZE = 0x3FFFFF00LL;

namespace {

bool ShowOpenDialog() {
  char file[PATH_BUFFER];
  vorna::CopyBounded(file, sizeof file, PendingOpen.path);
  if (file[0]) {
    vorna::DirectoryOfPath(Settings.OpenDirectory, file);
    if (Settings.OpenDirectory[0]) vorna::FileNameOfPath(file);
  } else {
    CheckPathReachable(Settings.OpenDirectory);
  }
  char filter[1024];
  BuildFileFilter(filter);
  OPENFILENAMEA dialog;
  PrepareFileDialog(dialog, file, filter, 0);
  if (!GetOpenFileNameA(&dialog)) return false;
  vorna::CopyBounded(PendingOpen.path, sizeof PendingOpen.path, file);
  return true;
}

void TakeRequestedPath() {
  char* path = PendingOpen.path;
  if (path[0] == '"') {
    std::memmove(path, path + 1, std::strlen(path));
    char* closing = std::strrchr(path, '"');
    if (closing) *closing = 0;
  }
  Settings.DocumentTitle[0] = 0;
  const char* slash = std::strrchr(path, '\\');
  if (slash) vorna::CopyBounded(Settings.DocumentTitle, sizeof Settings.DocumentTitle, slash + 1);
}

// The size of a file, or 0 when it cannot be had (also for a file another program holds).
long long SizeOfFile(const char* path) {
  DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA(path, &found);
  if (find == INVALID_HANDLE_VALUE) return 0;
  FindClose(find);
  return static_cast<long long>(found.nFileSizeHigh) << 32 | found.nFileSizeLow;
}

void ShowOpenFailure() {
  char text[PATH_BUFFER + 64];
  std::snprintf(text, sizeof text, "Could not open file     \n%s !", PendingOpen.path);
  InfoBox(text);
}

// The line-ending format, NUL bytes and encoding of the file being loaded: they become the
// document's only once its text is shown, so that a failed attempt leaves the shown document as
// it was.
struct LoadedFormat {
  bool linux = false;
  bool nul = false;
  LoadedEncoding encoding;
};

// Reads the file whole into TextBuffer, takes a UTF-8 or UTF-16 file into the code page there
// (DecodeFileText) and converts the text into WorkBuffer. Returns the converted
// length, or -1 when the request ends here (message shown, or handed off).
long ReadAndConvert(FILE* file, LoadedFormat& format, LoadOutcome& outcome) {
  long long size = _filelengthi64(_fileno(file));
  if (size < 0) size = 0;
  if (size > LARGE_FILE_LIMIT && !OsWin2000Plus) {
    std::fclose(file);
    SetFocus(EditView);
    outcome.handOff = true;
    return -1;
  }
  if (size > MAX_LOADABLE_SIZE) {
    std::fclose(file);
    ShowMemoryError();
    return -1;
  }
  int bytes = static_cast<int>(size);
  if (!EnsureTextBuffer(bytes + 1)) {
    std::fclose(file);
    return -1;
  }
  size_t got = FileCalls.readStream(TextBuffer(), 1, static_cast<size_t>(bytes), file);
  // A read that fails (a range locked by another program) or ends short (the file shrank) is
  // not the file: it is not shown under its name.
  bool whole = got == static_cast<size_t>(bytes) && !std::ferror(file);
  std::fclose(file);
  if (!whole) {
    ShowOpenFailure();
    return -1;
  }
  TextBuffer()[got] = 0;
  if (!DecodeFileText(&got, &format.encoding)) return -1;
  size_t bound = vorna::CrLfConvertedBound(TextBuffer(), got);
  int reserve = static_cast<int>(got + got / 2);
  if (static_cast<int>(bound) + 1 > reserve) reserve = static_cast<int>(bound) + 1;
  if (!EnsureWorkBuffer(reserve)) return -1;
  size_t converted = vorna::ConvertToCrLf(WorkBuffer(), TextBuffer(), got, &format.linux, &format.nul);
  if (converted > static_cast<size_t>(LARGE_FILE_LIMIT) && !OsWin2000Plus) {
    SetFocus(EditView);
    outcome.handOff = true;
    return -1;
  }
  return static_cast<long>(converted);
}

void ShowLoadedText(long converted, const LoadedFormat& format, OpenFrom source, const vorna::FileStamp& stamp,
                    LoadOutcome& outcome) {
  LinuxFlag = format.linux;
  NulFlag = format.nul;
  DocumentEncoding = format.encoding.encoding;
  Utf8AsBytesFlag = format.encoding.utf8AsBytes;
  EncodingLossFlag = !format.encoding.faithful;
  vorna::CopyBounded(DocumentPath, sizeof DocumentPath, PendingOpen.path);
  SetWindowTextA(EditView, "");
  bool before = SpecialFontActive;
  SpecialFontActive = IsSpecialFontFile(DocumentPath);
  if (SpecialFontActive != before) ApplyEditFont(EditView);
  if (Settings.WordWrapSetting && !EditWrapping()) RewrapEditView(true);
  ViewTextPut how;
  how.modified = ModifiedMark::Clear;
  int taken = PutViewText(EditView, WorkBuffer(), how);
  ShowWindow(EditView, SW_SHOWNORMAL);
  UpdateStatusPosition();
  if (taken < converted) {
    // The view did not take the whole text (its memory runs out before the working buffers
    // do): what it shows must never be saved over the file, so it is no longer named after it.
    DocumentPath[0] = 0;
    UpdateCaption(DocumentPath);
    CheckFormatMenu(LinuxFlag);
    SetFocus(EditView);
    outcome.textShown = outcome.partlyShown = true;
    return;
  }
  RecordDocumentFile(DocumentPath, stamp);
  if (!OpensFromList(source)) {
    AddRecentFile(DocumentPath);
    BuildRecentMenu(MainMenu, RECENT_FILES_MENU_POSITION);
    WriteRecentFilesToFile();
  }
  UpdateCaption(DocumentPath);
  CheckFormatMenu(LinuxFlag);
  SendMessageA(EditView, EM_SETMODIFY, FALSE, 0);
  if (source == OpenFrom::Reload && ViewPositionSaved()) RestoreViewPosition();
  SetFocus(EditView);
  UpdateStatusPosition();
  UpdateCaption(DocumentPath);
  outcome.textShown = true;
}

// A file named on the command line that is not shown must not stay named: the text shown instead
// is empty, and saving it asks for a name.
void ForgetStartupDocument() {
  DocumentPath[0] = Settings.DocumentTitle[0] = 0;
  ResetDocumentEncoding();
  UpdateCaption(DocumentPath);
}

FILE* OpenRequestedFile() {
  const char* path = PendingOpen.path;
  DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return nullptr;
  return std::fopen(path, "rb");
}

}  // namespace

void ShowPartlyShown() {
  char text[PATH_BUFFER + 128];
  std::snprintf(text, sizeof text, "File too large to be shown whole     \n%s !\nWhat is shown is a new text without a name.",
                PendingOpen.path);
  CaptionBox(text, MB_ICONEXCLAMATION);
}

LoadOutcome LoadDocument() {
  LoadOutcome outcome;
  const OpenFrom source = PendingOpen.source;
  if (source == OpenFrom::Dialog) {
    if (!ShowOpenDialog()) {
      SetFocus(EditView);
      return outcome;
    }
  } else {
    TakeRequestedPath();
  }
  if (PendingOpen.path[0]) vorna::DirectoryOfPath(Settings.OpenDirectory, PendingOpen.path);
  BusyScope busy(BusyWork::Loading, PendingOpen.path, SizeOfFile(PendingOpen.path));
  // Taken before reading: a change made while the file is read shows as a change afterwards.
  vorna::FileStamp stamp = ReadFileStamp(PendingOpen.path);
  FILE* file = OpenRequestedFile();
  bool atStartup = source == OpenFrom::CommandLine;
  PendingOpen.source = OpenFrom::Dialog;
  LoadedFormat format;
  long converted = -1;
  if (file)
    converted = ReadAndConvert(file, format, outcome);
  else
    ShowOpenFailure();
  if (converted < 0) {
    if (atStartup) ForgetStartupDocument();
    return outcome;
  }
  ShowLoadedText(converted, format, source, stamp, outcome);
  return outcome;
}

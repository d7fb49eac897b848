/*
 * Keeps a record of the shown file's path and stamp (existence, size, last write time) and
 * compares it with a fresh stamp to choose which question to ask. RecordDocumentFile sets the
 * record; CheckDocumentFile, TellFileGone and ConfirmOverwriteIfChanged compare it with the file
 * and ask through Ask, which re-reads the file's stamp after every answer. QuestionShown keeps a
 * second question from opening while one box is up. RecordOwnSettingsWrites uses
 * SettingsWritesSeen to tell the program's own settings writes apart from other programs' changes.
 */
#include "documents/file_watch.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/common/strings.h"
#include "documents/settings_file.h"
#include "settings/settings_io.h"
#include "view/document_state.h"
#include "view/message_boxes.h"
#include "view/window_state.h"

namespace {

char RecordedPath[PATH_BUFFER];
vorna::FileStamp Recorded;
// SettingsWriteCount as it stood at the last record; a different count means the program has
// written settings since.
unsigned SettingsWritesSeen = 0;
bool QuestionShown = false;

typedef BOOL(WINAPI* AttributesExCall)(LPCSTR, GET_FILEEX_INFO_LEVELS, LPVOID);

// GetFileAttributesExA, which the first systems lack.
AttributesExCall AttributesEx() {
  // The lookup is done once; when the export is missing, call stays null and ReadFileStamp uses
  // FindFirstFileA instead.
  static bool looked = false;
  static AttributesExCall call = nullptr;
  if (!looked) {
    looked = true;
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (kernel)
      call = reinterpret_cast<AttributesExCall>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetFileAttributesExA")));
  }
  return call;
}

vorna::FileStamp StampOf(DWORD attributes, DWORD sizeHigh, DWORD sizeLow, const FILETIME& written) {
  vorna::FileStamp stamp;
  // A directory at the path gives the stamp as constructed, without exists set.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return stamp;
  stamp.exists = true;
  // For example, sizeHigh 1 and sizeLow 5 give 4294967301.
  stamp.size = (static_cast<uint64_t>(sizeHigh) << 32) | sizeLow;
  stamp.writeTime = (static_cast<uint64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
  return stamp;
}

// An empty first path never matches, so without a record nothing is compared.
bool SamePath(const char* a, const char* b) { return a[0] && lstrcmpiA(a, b) == 0; }

// A question box; the file's state at the answer becomes the record.
int Ask(const char* format, UINT style) {
  char text[PATH_BUFFER + 160];
  std::snprintf(text, sizeof text, format, RecordedPath);
  // Set across the modal box, so that activation or the follow timer, running inside the box's
  // message loop, asks nothing meanwhile.
  QuestionShown = true;
  int answer = CaptionBox(text, style);
  QuestionShown = false;
  // Re-read after the answer, so that a change already answered is not asked about again.
  Recorded = ReadFileStamp(RecordedPath);
  return answer;
}

}  // namespace

vorna::FileStamp ReadFileStamp(const char* path) {
  if (AttributesExCall call = AttributesEx()) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!call(path, GetFileExInfoStandard, &data)) return vorna::FileStamp();
    return StampOf(data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime);
  }
  // FindFirstFileA reads these characters as wildcards and could report another file, so such a
  // path counts as missing.
  if (std::strpbrk(path, "*?")) return vorna::FileStamp();
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(path, &found);
  if (search == INVALID_HANDLE_VALUE) return vorna::FileStamp();
  FindClose(search);
  return StampOf(found.dwFileAttributes, found.nFileSizeHigh, found.nFileSizeLow, found.ftLastWriteTime);
}

void RecordDocumentFile(const char* path, const vorna::FileStamp& stamp) {
  vorna::CopyBounded(RecordedPath, sizeof RecordedPath, path);
  Recorded = stamp;
  SettingsWritesSeen = SettingsWriteCount();
}

bool RecordedStamp(const char* path, vorna::FileStamp* stamp) {
  if (!SamePath(RecordedPath, path)) return false;
  *stamp = Recorded;
  return true;
}

void RecordOwnSettingsWrites() {
  if (SettingsWriteCount() == SettingsWritesSeen) return;
  SettingsWritesSeen = SettingsWriteCount();
  // Only when the document is the settings file does the new stamp replace the record; otherwise
  // the count is just caught up.
  if (RecordedPath[0] && IsSettingsFile(RecordedPath)) Recorded = ReadFileStamp(RecordedPath);
}

FileChangeOutcome CheckDocumentFile(bool modified) {
  if (QuestionShown || !SamePath(RecordedPath, DocumentPath)) return FileChangeOutcome::Nothing;
  switch (vorna::QuestionForChange(Recorded, ReadFileStamp(RecordedPath), modified)) {
    case vorna::ChangeQuestion::None: return FileChangeOutcome::Nothing;
    case vorna::ChangeQuestion::Reload:
      if (Ask("%s\nwas changed by another program.\nReload it?", MB_YESNO | MB_ICONQUESTION) == IDYES)
        return FileChangeOutcome::Reload;
      return FileChangeOutcome::Nothing;
    case vorna::ChangeQuestion::ReloadLosingChanges:
      if (Ask("%s\nwas changed by another program.\nReload it and lose your changes?",
              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
        return FileChangeOutcome::Reload;
      return FileChangeOutcome::Nothing;
    // TellFileGone checks the same guards again and shows only an OK box.
    case vorna::ChangeQuestion::NoLongerExists: return TellFileGone();
  }
  return FileChangeOutcome::Nothing;
}

FileChangeOutcome TellFileGone() {
  if (QuestionShown || !SamePath(RecordedPath, DocumentPath)) return FileChangeOutcome::Nothing;
  Ask("%s\nno longer exists.\nThe text is kept; save it to keep the file.", MB_OK | MB_ICONINFORMATION);
  // Returned whatever the box's answer, so the kept text counts as unsaved.
  return FileChangeOutcome::MarkModified;
}

bool ConfirmOverwriteIfChanged(const char* path) {
  // With no record for this path, or while a question is open, saving goes ahead without asking.
  if (QuestionShown || !SamePath(RecordedPath, path)) return true;
  if (!vorna::AskBeforeOverwrite(Recorded, ReadFileStamp(RecordedPath))) return true;
  return Ask("%s\nwas changed by another program since it was opened or saved.\nOverwrite it?",
             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

bool FileQuestionShown() { return QuestionShown; }

void InitFileWatchState() {
  RecordedPath[0] = 0;
  Recorded = vorna::FileStamp();
  SettingsWritesSeen = 0;
  QuestionShown = false;
}

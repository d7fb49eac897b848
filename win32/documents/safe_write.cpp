#include "documents/safe_write.h"

#include "core/common/strings.h"
#include "core/documents/paths.h"
#include "documents/file_calls.h"
#include "view/window_state.h"

namespace {

bool Exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

void Forget(char* name) {
  if (name[0]) DeleteFileA(name);
  name[0] = 0;
}

// Writes all bytes through the handle, in pieces the system takes at once.
bool WriteAll(HANDLE file, const char* bytes, size_t count) {
  constexpr size_t PIECE = 16u << 20;
  while (count > 0) {
    DWORD size = static_cast<DWORD>(count < PIECE ? count : PIECE);
    DWORD done = 0;
    if (!FileCalls.writeFile(file, bytes, size, &done, nullptr) || done != size) return false;
    bytes += size;
    count -= size;
  }
  return true;
}

bool SeekTo(HANDLE file, size_t offset) {
  SetLastError(NO_ERROR);
  DWORD low = SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN);
  return low != INVALID_SET_FILE_POINTER || GetLastError() == NO_ERROR;
}

// The length of an open file; false when it cannot be had or is beyond what a text can be.
bool LengthOf(HANDLE file, size_t* length) {
  DWORD high = 0;
  SetLastError(NO_ERROR);
  DWORD low = GetFileSize(file, &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return false;
  if (high != 0 || low > 0x7FFFFFFFu) return false;
  *length = low;
  return true;
}

// The attributes a replaced file keeps; the others (archive, ...) are what the new content gets.
constexpr DWORD KEPT_ATTRIBUTES = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
constexpr DWORD SETTABLE_ATTRIBUTES = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                                      FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_TEMPORARY | KEPT_ATTRIBUTES;

void RestoreAttributes(const char* path, DWORD original) {
  DWORD now = GetFileAttributesA(path);
  if (now == INVALID_FILE_ATTRIBUTES || (now & KEPT_ATTRIBUTES) == (original & KEPT_ATTRIBUTES)) return;
  DWORD wanted = (now & SETTABLE_ATTRIBUTES & ~KEPT_ATTRIBUTES) | (original & KEPT_ATTRIBUTES);
  SetFileAttributesA(path, wanted ? wanted : FILE_ATTRIBUTE_NORMAL);
}

// How an existing target may be written, asked before anything is made: replaced (no other
// program holds it against writing or deleting), written in place only (another program has it
// open sharing writes but not deletion), or not at all (held against writing, or no rights).
enum class TargetAccess { Replace, InPlace, None };

bool CanOpen(const char* path, DWORD access) {
  HANDLE probe = FileCalls.createFile(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return false;
  FileCalls.closeHandle(probe);
  return true;
}

TargetAccess ProbeTarget(const char* path) {
  if (CanOpen(path, GENERIC_WRITE | DELETE)) return TargetAccess::Replace;
  return CanOpen(path, GENERIC_WRITE) ? TargetAccess::InPlace : TargetAccess::None;
}

// A file with a second name (a hard link), or a reparse point (a symbolic link): a replace would
// give the new content to this name only, or put a plain file in the link's place.
bool HasOtherNames(const char* path, DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return true;
  HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  bool linked = GetFileInformationByHandle(file, &info) && info.nNumberOfLinks > 1;
  CloseHandle(file);
  return linked;
}

// Makes an empty temporary file in a folder ("" for the current one); false when the folder
// takes no new file.
bool MakeTemporaryIn(const char* folder, char (&temporary)[MAX_PATH]) {
  temporary[0] = 0;
  // Some implementations answer with a name even when the folder refused the file.
  if (GetTempFileNameA(folder[0] ? folder : ".", "vrn", 0, temporary) != 0 && Exists(temporary)) return true;
  temporary[0] = 0;
  return false;
}

bool MakeTemporaryBeside(const char* path, char (&temporary)[MAX_PATH]) {
  char folder[vorna::PATH_SIZE];
  folder[0] = 0;
  vorna::DirectoryOfPath(folder, path);
  return MakeTemporaryIn(folder, temporary);
}

// Fills the temporary file and pushes its content to the disk.
bool FillTemporaryFile(const char* temporary, const char* bytes, size_t count) {
  HANDLE file = FileCalls.createFile(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                     nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = WriteAll(file, bytes, count) && FileCalls.flushFileBuffers(file);
  return FileCalls.closeHandle(file) && written;
}

// A full copy of the new content, made before a file is written in place: beside the target
// where its folder takes a new file, else in the system's temporary folder. "" when neither has
// room for it.
void KeepFullCopy(const char* path, const char* bytes, size_t count, char (&copy)[MAX_PATH]) {
  if (MakeTemporaryBeside(path, copy)) {
    if (FillTemporaryFile(copy, bytes, count)) return;
    Forget(copy);
  }
  char folder[MAX_PATH];
  DWORD length = GetTempPathA(sizeof folder, folder);
  if (length == 0 || length >= sizeof folder || !MakeTemporaryIn(folder, copy)) return;
  if (!FillTemporaryFile(copy, bytes, count)) Forget(copy);
}

// Grows an open file of length `old` to the new length by writing the part of the new content
// that lies beyond its old end, so that the room is taken before the old content is touched. A
// failure (a full disk) cuts the file back to its old length: false, and *restored says whether
// that worked.
bool GrowWithTail(HANDLE file, size_t old, const char* bytes, size_t count, bool* restored) {
  *restored = true;
  if (count <= old) return true;
  if (SeekTo(file, old) && WriteAll(file, bytes + old, count - old)) return true;
  *restored = SeekTo(file, old) && FileCalls.setEndOfFile(file);
  return false;
}

// Writes the new content into the file itself, which keeps its identity, attributes and every
// name it has. The file is never emptied first: it grows to the new length, then the old content
// is overwritten and a longer old content cut at the new length.
WriteOutcome OverwriteInPlace(const char* path, const char* bytes, size_t count) {
  bool existed = Exists(path);
  HANDLE file = FileCalls.createFile(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return WriteOutcome::NotOpened;
  size_t old = 0;
  bool restored = true;
  if (!LengthOf(file, &old) || !GrowWithTail(file, old, bytes, count, &restored)) {
    FileCalls.closeHandle(file);
    if (!existed) DeleteFileA(path);
    return restored ? WriteOutcome::Failed : WriteOutcome::Damaged;
  }
  size_t head = count < old ? count : old;
  bool written = SeekTo(file, 0) && WriteAll(file, bytes, head);
  if (written && count < old) written = SeekTo(file, count) && FileCalls.setEndOfFile(file);
  written = written && FileCalls.flushFileBuffers(file);
  bool closed = FileCalls.closeHandle(file) != 0;
  return written && closed ? WriteOutcome::Written : WriteOutcome::Damaged;
}

// The in-place write with its full copy: the copy goes once the file is written, or is named in
// the report when the file may have been damaged.
WriteOutcome WriteInPlace(const char* path, const char* bytes, size_t count, char (&copy)[MAX_PATH],
                          WriteReport& report) {
  WriteOutcome outcome = OverwriteInPlace(path, bytes, count);
  if (outcome == WriteOutcome::Damaged && copy[0]) {
    vorna::CopyBounded(report.newContent, sizeof report.newContent, copy);
    return outcome;
  }
  Forget(copy);
  return outcome;
}

// A free name in the folder of path for the old file while it is being replaced.
bool MakeBackupName(const char* path, char (&backup)[MAX_PATH]) {
  if (!MakeTemporaryBeside(path, backup)) return false;
  DeleteFileA(backup);
  return true;
}

enum class ReplaceResult { Replaced, Refused, Failed, Damaged };

// After a replace that failed with the target gone from its name (moved to the backup name):
// the new content takes its place, or else the old file goes back. Damaged when neither worked:
// the report then names both files.
ReplaceResult RecoverFailedReplace(const char* path, char (&temporary)[MAX_PATH], char (&backup)[MAX_PATH],
                                   WriteReport& report) {
  if (FileCalls.moveFile(temporary, path)) {
    Forget(backup);
    return ReplaceResult::Replaced;
  }
  if (Exists(backup) && FileCalls.moveFile(backup, path)) {
    Forget(temporary);
    return ReplaceResult::Failed;
  }
  vorna::CopyBounded(report.newContent, sizeof report.newContent, temporary);
  if (Exists(backup)) vorna::CopyBounded(report.oldContent, sizeof report.oldContent, backup);
  return ReplaceResult::Damaged;
}

// Puts the filled temporary file in the place of an existing target. Refused leaves the target
// and the temporary file as they were.
ReplaceResult ReplaceTarget(ReplaceFileCall replace, const char* path, char (&temporary)[MAX_PATH], DWORD attributes,
                            WriteReport& report) {
  char backup[MAX_PATH];
  if (!MakeBackupName(path, backup)) return ReplaceResult::Refused;
  ReplaceResult result = ReplaceResult::Replaced;
  if (!replace(path, temporary, backup, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    // The target still has its name: nothing was changed. Otherwise it was moved to the backup
    // name before the new content could take its place.
    if (Exists(path)) {
      if (Exists(backup)) DeleteFileA(backup);
      return ReplaceResult::Refused;
    }
    result = RecoverFailedReplace(path, temporary, backup, report);
  } else {
    Forget(backup);
  }
  if (result != ReplaceResult::Damaged) RestoreAttributes(path, attributes);
  return result;
}

// The replace path: the full content goes to a temporary file beside the target first. Refused
// when the folder takes no new file or the replace was refused; `temporary` then holds the full
// copy when there is one.
ReplaceResult WriteByReplace(ReplaceFileCall replace, const char* path, bool exists, DWORD attributes,
                             const char* bytes, size_t count, char (&temporary)[MAX_PATH], WriteReport& report) {
  if (!MakeTemporaryBeside(path, temporary)) return ReplaceResult::Refused;
  if (!FillTemporaryFile(temporary, bytes, count)) {
    Forget(temporary);
    return ReplaceResult::Failed;
  }
  if (exists) return ReplaceTarget(replace, path, temporary, attributes, report);
  if (FileCalls.moveFile(temporary, path)) return ReplaceResult::Replaced;
  Forget(temporary);
  return ReplaceResult::Failed;
}

}  // namespace

WriteOutcome SafeWriteFile(const char* path, const char* bytes, size_t count, WriteReport* reportOut) {
  WriteReport unused;
  WriteReport& report = reportOut ? *reportOut : unused;
  report.newContent[0] = report.oldContent[0] = 0;
  DWORD attributes = FileCalls.getFileAttributes(path);
  bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  // Where the program has the rights to write it anyway (an administrator, a root under
  // emulation), a read-only file is still refused, as everywhere else.
  if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) return WriteOutcome::NotOpened;
  TargetAccess access = exists ? ProbeTarget(path) : TargetAccess::Replace;
  if (access == TargetAccess::None) return WriteOutcome::NotOpened;
  ReplaceFileCall replace = OsWin2000Plus ? FileCalls.replaceFile : nullptr;
  char copy[MAX_PATH];
  copy[0] = 0;
  if (replace && access == TargetAccess::Replace && !(exists && HasOtherNames(path, attributes))) {
    switch (WriteByReplace(replace, path, exists, attributes, bytes, count, copy, report)) {
      case ReplaceResult::Replaced:
        return WriteOutcome::Written;
      case ReplaceResult::Failed:
        return WriteOutcome::Failed;
      case ReplaceResult::Damaged:
        return WriteOutcome::Damaged;
      case ReplaceResult::Refused:
        break;  // written in place; a filled temporary file is the full copy
    }
  }
  if (!copy[0]) KeepFullCopy(path, bytes, count, copy);
  return WriteInPlace(path, bytes, count, copy, report);
}

#include "documents/safe_write.h"

#include <windows.h>

#include <cstdio>

#include "core/common/strings.h"
#include "core/documents/paths.h"
#include "view/window_state.h"

namespace {

using ReplaceFileCall = BOOL(WINAPI*)(LPCSTR, LPCSTR, LPCSTR, DWORD, LPVOID, LPVOID);

// ReplaceFileA where the system has it (Windows 2000 and later); null on older systems, where
// importing it would keep the program from starting at all.
ReplaceFileCall FindReplaceFile() {
  if (!OsWin2000Plus) return nullptr;
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (!kernel) return nullptr;
  return reinterpret_cast<ReplaceFileCall>(reinterpret_cast<void*>(GetProcAddress(kernel, "ReplaceFileA")));
}

// Writes all bytes through the handle, in pieces the system takes at once.
bool WriteAll(HANDLE file, const char* bytes, size_t count) {
  constexpr size_t PIECE = 16u << 20;
  while (count > 0) {
    DWORD size = static_cast<DWORD>(count < PIECE ? count : PIECE);
    DWORD done = 0;
    if (!WriteFile(file, bytes, size, &done, nullptr) || done != size) return false;
    bytes += size;
    count -= size;
  }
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
// open sharing writes but not deletion), or not at all (held against writing, or read-only where
// that is enforced).
enum class TargetAccess { Replace, InPlace, None };

bool CanOpen(const char* path, DWORD access) {
  HANDLE probe = CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return false;
  CloseHandle(probe);
  return true;
}

TargetAccess ProbeTarget(const char* path) {
  if (CanOpen(path, GENERIC_WRITE | DELETE)) return TargetAccess::Replace;
  return CanOpen(path, GENERIC_WRITE) ? TargetAccess::InPlace : TargetAccess::None;
}

// Makes a temporary file in the folder of path; false when the folder takes no new file.
bool MakeTemporaryFile(const char* path, char (&temporary)[MAX_PATH]) {
  char folder[vorna::PATH_SIZE];
  folder[0] = 0;
  vorna::DirectoryOfPath(folder, path);
  if (!folder[0]) vorna::CopyBounded(folder, sizeof folder, ".");
  // Some implementations answer with a name even when the folder refused the file.
  return GetTempFileNameA(folder, "vrn", 0, temporary) != 0 &&
         GetFileAttributesA(temporary) != INVALID_FILE_ATTRIBUTES;
}

// Fills the temporary file and pushes its content to the disk.
bool FillTemporaryFile(const char* temporary, const char* bytes, size_t count) {
  HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = WriteAll(file, bytes, count) && FlushFileBuffers(file);
  return CloseHandle(file) && written;
}

enum class ReplaceResult { Replaced, Refused, Failed };

// Puts the filled temporary file in the place of an existing target.
ReplaceResult ReplaceTarget(ReplaceFileCall replace, const char* path, const char* temporary, DWORD attributes) {
  // A read-only file that may be written (the probe said so) is replaced like any other and
  // gets its attribute back.
  if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesA(path, attributes & ~FILE_ATTRIBUTE_READONLY);
  bool replaced = replace(path, temporary, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
  if (!replaced && GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
    // Without a backup name a failed replace may have removed the target: the new content is
    // complete in the temporary file, which takes its place.
    if (!MoveFileA(temporary, path)) return ReplaceResult::Failed;  // the temporary file is kept
    replaced = true;
  }
  RestoreAttributes(path, attributes);
  return replaced ? ReplaceResult::Replaced : ReplaceResult::Refused;
}

}  // namespace

WriteOutcome WriteFileInPlace(const char* path, const char* bytes, size_t count) {
  if (FILE* stream = std::fopen(path, "wb")) {
    bool written = std::fwrite(bytes, 1, count, stream) == count;
    written = std::fclose(stream) == 0 && written;
    return written ? WriteOutcome::Written : WriteOutcome::Failed;
  }
  HANDLE handle = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return WriteOutcome::NotOpened;
  bool written = WriteAll(handle, bytes, count);
  written = SetEndOfFile(handle) && written;
  CloseHandle(handle);
  return written ? WriteOutcome::Written : WriteOutcome::Failed;
}

WriteOutcome SafeWriteFile(const char* path, const char* bytes, size_t count) {
  DWORD attributes = GetFileAttributesA(path);
  bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return WriteOutcome::NotOpened;
  ReplaceFileCall replace = FindReplaceFile();
  if (!replace) return WriteFileInPlace(path, bytes, count);
  if (exists) {
    TargetAccess access = ProbeTarget(path);
    if (access == TargetAccess::None) return WriteOutcome::NotOpened;
    if (access == TargetAccess::InPlace) return WriteFileInPlace(path, bytes, count);
  }
  char temporary[MAX_PATH];
  if (!MakeTemporaryFile(path, temporary)) return WriteFileInPlace(path, bytes, count);
  if (!FillTemporaryFile(temporary, bytes, count)) {
    DeleteFileA(temporary);
    return WriteOutcome::Failed;
  }
  if (!exists) {
    if (MoveFileA(temporary, path)) return WriteOutcome::Written;
    DeleteFileA(temporary);
    return WriteOutcome::Failed;
  }
  switch (ReplaceTarget(replace, path, temporary, attributes)) {
    case ReplaceResult::Replaced:
      return WriteOutcome::Written;
    case ReplaceResult::Failed:
      return WriteOutcome::Failed;
    case ReplaceResult::Refused:
      break;
  }
  // The target stays where it was but would not be replaced: write it in place, as older systems
  // do. The full content has just fitted into the same folder.
  DeleteFileA(temporary);
  return WriteFileInPlace(path, bytes, count);
}

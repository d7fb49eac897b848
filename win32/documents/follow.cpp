#include "documents/follow.h"

#include <windows.h>

#include "core/common/strings.h"
#include "core/documents/follow_append.h"
#include "core/documents/line_endings.h"
#include "core/documents/text_encoding.h"
#include "documents/file_format.h"
#include "resources/resource.h"
#include "view/buffers.h"
#include "view/document_state.h"
#include "view/edit_view.h"
#include "view/view_text.h"
#include "view/window_state.h"

namespace {

// Bytes a file may gain between two looks and still be appended; more is loaded whole.
constexpr uint64_t MAX_APPEND = 64u * 1024 * 1024;

bool Following = false;
char FollowedPath[PATH_BUFFER];
// The end of the file as shown: joins the next append and tells a replaced file.
vorna::ShownTail Tail;
// Set while the program appends itself, so that its own change does not count as typing.
bool Appending = false;

bool SamePath(const char* a, const char* b) { return a[0] && lstrcmpiA(a, b) == 0; }

HANDLE OpenShared(const char* path) {
  return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool ReadAt(HANDLE file, uint64_t offset, char* into, DWORD count) {
  LONG high = static_cast<LONG>(offset >> 32);
  DWORD low = SetFilePointer(file, static_cast<LONG>(offset & 0xFFFFFFFFu), &high, FILE_BEGIN);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return false;
  DWORD got = 0;
  return ReadFile(file, into, count, &got, nullptr) && got == count;
}

// The last bytes of the file as recorded, read from the file itself.
void TakeTailFromFile() {
  Tail.Clear();
  vorna::FileStamp recorded;
  if (!RecordedStamp(DocumentPath, &recorded) || !recorded.exists) return;
  DWORD n = static_cast<DWORD>(recorded.size < vorna::ShownTail::CAPACITY ? recorded.size : vorna::ShownTail::CAPACITY);
  HANDLE file = OpenShared(DocumentPath);
  if (file == INVALID_HANDLE_VALUE) return;
  char bytes[vorna::ShownTail::CAPACITY];
  if (ReadAt(file, recorded.size - n, bytes, n)) Tail.Take(bytes, n);
  CloseHandle(file);
}

void ShowEnd() {
  const WPARAM end = 0x7FFFFFFF;
  SendMessageA(EditView, EM_SETSEL, end, end);
  SendMessageA(EditView, EM_SCROLLCARET, 0, 0);
  UpdateStatusPosition();
}

// A UTF-8 or UTF-16 document takes its growth by a whole reload, as a load decodes it: only once the
// file does not end inside a character, so that a writer half-way through one is waited for.
FileChangeOutcome ReloadGrowth(const vorna::FileStamp& now) {
  char last[4];
  DWORD count = static_cast<DWORD>(now.size < sizeof last ? now.size : sizeof last);
  HANDLE file = OpenShared(DocumentPath);
  if (file == INVALID_HANDLE_VALUE) return FileChangeOutcome::Nothing;  // held: the next look tries again
  bool read = ReadAt(file, now.size - count, last, count);
  CloseHandle(file);
  if (!read) return FileChangeOutcome::Nothing;
  if (vorna::EndsInsideCharacter(last, count, now.size, DocumentEncoding)) return FileChangeOutcome::Nothing;
  return FileChangeOutcome::Reload;
}

// Reads the bytes from the recorded end to the size now (with the remembered tail before them),
// converts and appends them.
FileChangeOutcome AppendGrowth(const vorna::FileStamp& recorded, const vorna::FileStamp& now) {
  uint64_t grown = now.size - recorded.size;
  if (grown > MAX_APPEND) return FileChangeOutcome::Reload;
  if (!OsWin2000Plus && now.size > static_cast<uint64_t>(LARGE_FILE_LIMIT)) {
    // The view of these systems takes no more: the text stays as it is.
    StopFollowing();
    return FileChangeOutcome::Nothing;
  }
  if (DocumentEncoding != vorna::TextEncoding::Ansi) return ReloadGrowth(now);
  DWORD tailCount = static_cast<DWORD>(Tail.count());
  DWORD total = tailCount + static_cast<DWORD>(grown);
  if (!EnsureTextBuffer(static_cast<int>(total) + 1)) {
    StopFollowing();
    return FileChangeOutcome::Nothing;
  }
  HANDLE file = OpenShared(DocumentPath);
  if (file == INVALID_HANDLE_VALUE) return FileChangeOutcome::Nothing;  // held: the next look tries again
  bool read = ReadAt(file, recorded.size - tailCount, TextBuffer(), total);
  CloseHandle(file);
  if (!read) return FileChangeOutcome::Nothing;  // cut meanwhile: the next look sees it
  if (!Tail.Matches(TextBuffer())) return FileChangeOutcome::Reload;
  char* fresh = TextBuffer() + tailCount;
  size_t count = static_cast<size_t>(grown);
  bool afterCr = Tail.EndsWithCr();
  Tail.Take(fresh, count);
  size_t bound = vorna::CrLfConvertedBound(fresh, count);
  if (!EnsureWorkBuffer(static_cast<int>(bound) + 1)) {
    StopFollowing();
    return FileChangeOutcome::Nothing;
  }
  bool linux = LinuxFlag;
  bool nul = NulFlag;
  vorna::ConvertAppendedToCrLf(WorkBuffer(), fresh, count, afterCr, &linux, &nul);
  Appending = true;
  bool taken = AppendViewText(EditView, WorkBuffer());
  Appending = false;
  if (!taken) return FileChangeOutcome::Reload;
  if (linux != LinuxFlag) CheckFormatMenu(LinuxFlag = linux);
  NulFlag = nul;
  RecordDocumentFile(DocumentPath, now);
  UpdateStatusPosition();
  return FileChangeOutcome::Nothing;
}

}  // namespace

bool FollowingEnd() { return Following; }

void InitFollowState() {
  Following = Appending = false;
  FollowedPath[0] = 0;
  Tail.Clear();
}

void UpdateFollowMenu() {
  // A text without a path, or another document, is not followed.
  if (Following && !SamePath(FollowedPath, DocumentPath)) {
    StopFollowing();
    return;
  }
  if (!MainMenu) return;
  CheckMenuItem(MainMenu, IDM_FOLLOWEND, MF_BYCOMMAND | (Following ? MF_CHECKED : MF_UNCHECKED));
  EnableMenuItem(MainMenu, IDM_FOLLOWEND, MF_BYCOMMAND | (DocumentPath[0] ? MF_ENABLED : MF_GRAYED));
}

void StopFollowing() {
  if (Following && MainWindow) KillTimer(MainWindow, FOLLOW_TIMER);
  Following = false;
  UpdateFollowMenu();
}

void ToggleFollowEnd() {
  if (Following) {
    StopFollowing();
    return;
  }
  if (!DocumentPath[0]) return;
  Following = true;
  vorna::CopyBounded(FollowedPath, sizeof FollowedPath, DocumentPath);
  TakeTailFromFile();
  SetTimer(MainWindow, FOLLOW_TIMER, 1000, nullptr);
  UpdateFollowMenu();
}

FileChangeOutcome FollowTick() {
  if (!Following || FileQuestionShown()) return FileChangeOutcome::Nothing;
  vorna::FileStamp recorded;
  if (!SamePath(FollowedPath, DocumentPath) || SendMessageA(EditView, EM_GETMODIFY, 0, 0) ||
      !RecordedStamp(DocumentPath, &recorded)) {
    StopFollowing();
    return FileChangeOutcome::Nothing;
  }
  vorna::FileStamp now = ReadFileStamp(DocumentPath);
  switch (vorna::NextFollowStep(recorded, now)) {
    case vorna::FollowStep::Wait: return FileChangeOutcome::Nothing;
    case vorna::FollowStep::Append: return AppendGrowth(recorded, now);
    case vorna::FollowStep::ReloadWhole: return FileChangeOutcome::Reload;
    case vorna::FollowStep::Stop: StopFollowing(); return TellFileGone();
  }
  return FileChangeOutcome::Nothing;
}

void FollowAfterLoad() {
  if (!Following) return;
  vorna::FileStamp recorded;
  if (!SamePath(FollowedPath, DocumentPath) || !RecordedStamp(DocumentPath, &recorded)) {
    StopFollowing();
    return;
  }
  TakeTailFromFile();
  ShowEnd();
}

void OnViewTextChanged() {
  if (Following && !Appending && SendMessageA(EditView, EM_GETMODIFY, 0, 0)) StopFollowing();
}

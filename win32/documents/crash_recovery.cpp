/*
 * Saves the edit view's modified text when the program crashes. It does this from an
 * unhandled-exception filter that InstallCrashRecovery sets and chains to the filter that was
 * there before. The filter uses fixed buffers and VirtualAlloc pages, and it asks the view through
 * SendMessageTimeoutA, so a hung view cannot block it. The file is named after the local time and
 * tried beside the settings file first, then in the temporary folder. FindRecoveryFiles lists the
 * same names on a later start.
 */
#include "documents/crash_recovery.h"

#include <windows.h>

#include <cstdio>

#include "core/common/strings.h"
#include "core/documents/line_endings.h"
#include "core/documents/paths.h"
#include "settings/process_values.h"
#include "view/document_state.h"
#include "view/edit_view.h"

namespace {

constexpr char RECOVERY_PATTERN[] = "Vorna recovered *.txt";
// Each question to the view waits at most three seconds; a hung view counts as no answer.
constexpr UINT VIEW_ANSWER_MS = 3000;

LPTOP_LEVEL_EXCEPTION_FILTER PreviousFilter;

// Appends text at *at, keeping the terminating zero within end; no formatting routine that may
// take heap memory.
void Append(char*& at, char* end, const char* text) {
  while (*text && at + 1 < end) *at++ = *text++;
  *at = 0;
}

// Writes exactly `digits` digits, padding with zeros and dropping higher digits: 7 with 2 digits
// gives "07". digits must stay below 8.
void AppendNumber(char*& at, char* end, unsigned value, int digits) {
  char number[8];
  for (int i = digits - 1; i >= 0; --i, value /= 10) number[i] = static_cast<char>('0' + value % 10);
  number[digits] = 0;
  Append(at, end, number);
}

// "<folder>Vorna recovered YYYY-MM-DD HH-MM-SS.txt", with " (n)" before the extension from the
// second try on.
void RecoveryName(char (&name)[MAX_PATH], const char* folder, const SYSTEMTIME& time, unsigned attempt) {
  char* at = name;
  char* end = name + sizeof name;
  Append(at, end, folder);
  Append(at, end, "Vorna recovered ");
  AppendNumber(at, end, time.wYear, 4);
  Append(at, end, "-");
  AppendNumber(at, end, time.wMonth, 2);
  Append(at, end, "-");
  AppendNumber(at, end, time.wDay, 2);
  Append(at, end, " ");
  AppendNumber(at, end, time.wHour, 2);
  Append(at, end, "-");
  AppendNumber(at, end, time.wMinute, 2);
  Append(at, end, "-");
  AppendNumber(at, end, time.wSecond, 2);
  // The first try has no number; tries 2 to 9 get " (2)" to " (9)", which is why one digit is
  // enough.
  if (attempt > 1) {
    Append(at, end, " (");
    AppendNumber(at, end, attempt, 1);
    Append(at, end, ")");
  }
  Append(at, end, ".txt");
}

// The folder of the settings file, ending in a backslash.
void SettingsFolder(char (&folder)[MAX_PATH]) {
  folder[0] = 0;
  vorna::DirectoryOfPath(folder, SettingsFile);
}

bool TemporaryFolder(char (&folder)[MAX_PATH]) {
  DWORD length = GetTempPathA(sizeof folder, folder);
  return length > 0 && length < sizeof folder;
}

// A new recovery file in folder; never one that exists already.
HANDLE CreateRecoveryFileIn(const char* folder, const SYSTEMTIME& time) {
  // An empty folder would give a name relative to the current folder, so it is refused.
  if (!folder[0]) return INVALID_HANDLE_VALUE;
  for (unsigned attempt = 1; attempt <= 9; ++attempt) {
    char name[MAX_PATH];
    RecoveryName(name, folder, time, attempt);
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CREATE_NEW fails with ERROR_FILE_EXISTS only when the name is taken, for example after two
    // crashes in the same second; only then is the next number tried. Any other failure ends the
    // tries in this folder.
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

HANDLE CreateRecoveryFile() {
  SYSTEMTIME time;
  GetLocalTime(&time);
  char folder[MAX_PATH];
  SettingsFolder(folder);
  HANDLE file = CreateRecoveryFileIn(folder, time);
  // The same time is used in both folders, so both give the same name.
  if (file == INVALID_HANDLE_VALUE && TemporaryFolder(folder)) file = CreateRecoveryFileIn(folder, time);
  return file;
}

bool AskView(HWND view, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* answer) {
  *answer = 0;
  return SendMessageTimeoutA(view, message, wParam, lParam, SMTO_ABORTIFHUNG, VIEW_ANSWER_MS, answer) != 0;
}

// The view's text, when modified, in pages of its own (not from the heap); null otherwise.
char* TakeModifiedText(size_t* length, SIZE_T* reserved) {
  HWND view = EditView;
  DWORD_PTR modified = 0, size = 0, copied = 0;
  // A missing view, an unmodified text or a view that does not answer means there is nothing to
  // save.
  if (!view || !IsWindow(view) || !AskView(view, EM_GETMODIFY, 0, 0, &modified) || !modified) return nullptr;
  if (!AskView(view, WM_GETTEXTLENGTH, 0, 0, &size)) return nullptr;
  *reserved = size + 1;
  char* text = static_cast<char*>(VirtualAlloc(nullptr, *reserved, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (!text) return nullptr;
  // The buffer holds size+1 bytes; a failed copy, or one reported as longer than size, becomes an
  // empty text rather than reading past the end.
  if (!AskView(view, WM_GETTEXT, size + 1, reinterpret_cast<LPARAM>(text), &copied) || copied > size) copied = 0;
  text[copied] = 0;
  *length = copied;
  return text;
}

void WriteRecoveryFile() {
  size_t length = 0;
  SIZE_T reserved = 0;
  char* text = TakeModifiedText(&length, &reserved);
  if (!text) return;
  // Converted in place, with the same buffer as source and destination; length becomes the shorter
  // result.
  if (LinuxFlag) length = vorna::ConvertToLf(text, text, length);
  HANDLE file = CreateRecoveryFile();
  if (file != INVALID_HANDLE_VALUE) {
    const char* at = text;
    while (length > 0) {
      // Writes in pieces of at most 16 << 20 = 16,777,216 bytes so each fits a DWORD, and stops at
      // the first failed or empty write.
      DWORD piece = length < (16u << 20) ? static_cast<DWORD>(length) : (16u << 20), done = 0;
      if (!WriteFile(file, at, piece, &done, nullptr) || done == 0) break;
      at += done;
      length -= done;
    }
    FlushFileBuffers(file);
    CloseHandle(file);
  }
  VirtualFree(text, 0, MEM_RELEASE);
}

LONG WINAPI KeepTextOnCrash(EXCEPTION_POINTERS* exception) {
  static volatile LONG entered = 0;
  // Only the first entry writes, even when several threads crash or the writing itself crashes;
  // every entry then passes on to the earlier filter, or lets the search continue.
  if (InterlockedExchange(&entered, 1) == 0) WriteRecoveryFile();
  return PreviousFilter ? PreviousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

// Adds the recovery files of one folder to the list.
void ListRecoveryFiles(const char* folder, char*& at, char* end, bool* found) {
  char pattern[MAX_PATH];
  std::snprintf(pattern, sizeof pattern, "%s%s", folder, RECOVERY_PATTERN);
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA(pattern, &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (*found) Append(at, end, "\n");
    Append(at, end, folder);
    Append(at, end, entry.cFileName);
    *found = true;
  } while (FindNextFileA(search, &entry));
  FindClose(search);
}

}  // namespace

void InstallCrashRecovery() {
  LPTOP_LEVEL_EXCEPTION_FILTER previous = SetUnhandledExceptionFilter(KeepTextOnCrash);
  // Installing twice would make the filter its own predecessor and call itself endlessly; the
  // check keeps the earlier filter.
  if (previous != KeepTextOnCrash) PreviousFilter = previous;
}

bool FindRecoveryFiles(char* list, size_t size) {
  if (size == 0) return false;
  list[0] = 0;
  char* at = list;
  char* end = list + size;
  bool found = false;
  char settings[MAX_PATH], temporary[MAX_PATH];
  SettingsFolder(settings);
  if (settings[0]) ListRecoveryFiles(settings, at, end, &found);
  // The temporary folder is skipped when it is the settings folder, so no file is listed twice.
  if (TemporaryFolder(temporary) && lstrcmpiA(temporary, settings) != 0) ListRecoveryFiles(temporary, at, end, &found);
  return found;
}

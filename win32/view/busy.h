// Shows that a long command is working: the wait cursor for as long as a BusyScope lives, and,
// for a text larger than 1 MB while the status bar is shown, a note in the bar's first part.
#pragma once
#include <windows.h>

// The note only shows for texts larger than this (bytes).
constexpr long long BUSY_NOTE_MIN_SIZE = 1 << 20;

enum class BusyWork {
  Loading,  // "Loading <name> ..."
  Saving,   // "Saving <name> ..."
  Working,  // "Working ..."
};

// Lives for the duration of a command, from just before its work starts (after any dialog that
// asks what to do) to its end, also when the command fails or ends early. On the way out the
// cursor of before comes back, and so does the bar's text of before unless the command wrote
// the bar itself (the caption and path of a loaded or saved file).
class BusyScope {
 public:
  // `path`: the file loaded or saved, for its name in the note (may be null for Working).
  // `textSize`: the size of the text worked on, in bytes.
  BusyScope(BusyWork work, const char* path, long long textSize);
  // The text worked on is the edit view's.
  explicit BusyScope(BusyWork work, const char* path = nullptr);
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  HCURSOR previousCursor_;
  bool noteShown_ = false;
  char note_[MAX_PATH + 32];
  char before_[MAX_PATH + 64];
};

// WM_SETCURSOR of the main window and its children while a command is working: sets the wait
// cursor and answers true, so that it shows over the whole window; false when nothing works.
bool KeepBusyCursor();

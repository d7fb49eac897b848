// Whether the file shown has been changed by another program: the state recorded when the program
// last read or wrote it, compared with the state it has now.
#pragma once
#include <cstdint>

namespace vorna {

// What the system tells of a file without opening it.
struct FileStamp {
  bool exists = false;
  uint64_t size = 0;
  uint64_t writeTime = 0;  // last write, in the system's units
};

// The same state: both missing, or both there with the same size and last-write time.
bool SameFileState(const FileStamp& recorded, const FileStamp& now);

// The question to ask when the window becomes active.
enum class ChangeQuestion {
  None,                 // nothing changed since the record
  Reload,               // changed, the text is not modified: reload it?
  ReloadLosingChanges,  // changed, the text is modified: reload it and lose the changes?
  NoLongerExists,       // the file is gone: the text is kept
};
ChangeQuestion QuestionForChange(const FileStamp& recorded, const FileStamp& now, bool modified);

// Saving over the file asks first when another program changed it since the record (a file that
// is gone has nothing to lose).
bool AskBeforeOverwrite(const FileStamp& recorded, const FileStamp& now);

// What following a growing file does on each look at it.
enum class FollowStep {
  Wait,         // unchanged
  Append,       // it grew: only the new bytes are read
  ReloadWhole,  // it became smaller, or has the same size with another last-write time
  Stop,         // it is gone
};
FollowStep NextFollowStep(const FileStamp& recorded, const FileStamp& now);

}  // namespace vorna

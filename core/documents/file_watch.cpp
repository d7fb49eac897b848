/*
 * Compares the file stamp recorded at the last read or write with a fresh one and turns the
 * difference into a decision: the question to ask when the window becomes active, whether a save
 * asks first, and what one step of following the file does. Each decision starts from
 * SameFileState.
 */
#include "core/documents/file_watch.h"

namespace vorna {

bool SameFileState(const FileStamp& recorded, const FileStamp& now) {
  if (recorded.exists != now.exists) return false;
  return !now.exists || (recorded.size == now.size && recorded.writeTime == now.writeTime);
}

ChangeQuestion QuestionForChange(const FileStamp& recorded, const FileStamp& now, bool modified) {
  if (SameFileState(recorded, now)) return ChangeQuestion::None;
  if (!now.exists) return ChangeQuestion::NoLongerExists;
  return modified ? ChangeQuestion::ReloadLosingChanges : ChangeQuestion::Reload;
}

bool AskBeforeOverwrite(const FileStamp& recorded, const FileStamp& now) {
  return now.exists && !SameFileState(recorded, now);
}

FollowStep NextFollowStep(const FileStamp& recorded, const FileStamp& now) {
  if (!now.exists) return FollowStep::Stop;
  if (SameFileState(recorded, now)) return FollowStep::Wait;
  // A file that did not exist when the record was made has no old end to append after, so it is
  // reloaded whole even when it now holds bytes.
  if (recorded.exists && now.size > recorded.size) return FollowStep::Append;
  return FollowStep::ReloadWhole;
}

}  // namespace vorna

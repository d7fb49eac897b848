// Writing a whole file so that a write that fails or stops short never costs the old file.
#pragma once
#include <cstddef>

enum class WriteOutcome {
  Written,    // every byte reached the file
  NotOpened,  // the file cannot be written at all (held by another program, read-only, no
              // folder, no rights): nothing was touched
  Failed,     // the write started but did not finish: an existing file is as it was before
};

// Writes count bytes as the whole new content of path.
// Where the system offers ReplaceFileA (Windows 2000 and later), the bytes go to a temporary
// file in the target's folder, which is flushed and then replaces the target, keeping the
// target's attributes (and, through the system's call, its security); a new file takes the
// temporary file's place. A failure removes the temporary file and leaves the target as it was.
// Where no temporary file can be made in that folder, or the system has no replace call, or the
// replace is refused (the target is open in a program that shares it for writing only), the file
// is written in place: created or emptied anew, or, when that is refused (a hidden file), opened
// as it is, written and cut at the new length, keeping its attributes.
WriteOutcome SafeWriteFile(const char* path, const char* bytes, size_t count);

// The in-place write alone.
WriteOutcome WriteFileInPlace(const char* path, const char* bytes, size_t count);

#pragma once
#include <cstddef>
#include <functional>

namespace vorna {

constexpr size_t PATH_SIZE = 260;  // bytes of every path buffer, terminator included

// The C library's path split: drive ("C:" or ""), directory (keeps its final backslash; a
// network path keeps its two leading backslashes), file name and extension (from the last dot of
// the name, dot included). Both '\\' and '/' separate. Each part is cut to fit PATH_SIZE.
struct SplitPathParts {
  char drive[3];
  char directory[PATH_SIZE];
  char name[PATH_SIZE];
  char extension[PATH_SIZE];
};
void SplitPath(const char* path, SplitPathParts& parts);

// destination := drive and directory of path, ending with a backslash; "" when path has no
// directory part. Nothing is written when path is null or "". destination holds PATH_SIZE bytes.
void DirectoryOfPath(char* destination, const char* path);

// Replaces path in place by its file name and extension. False for a null path.
bool FileNameOfPath(char* path);

// Mode 1 adds a backslash to a path of at most 258 characters that does not end in one; mode 0
// removes a final backslash from a path longer than 3 characters. Null or "" paths are left alone.
void AdjustTrailingBackslash(char* path, int mode);

// The local half of the dialog-folder repair: walks a missing folder path up to its nearest
// existing parent (or its drive root), in place. `exists` tells whether a path exists.
void WalkUpToExistingFolder(char* path, const std::function<bool(const char*)>& exists);

}  // namespace vorna

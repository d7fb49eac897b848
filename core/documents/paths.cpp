/*
 * Splits paths into drive, directory, name and extension, and builds on that split to take a
 * path's folder or file name, add or remove a trailing backslash, and climb a missing folder to
 * one that exists. Every buffer written holds PATH_SIZE bytes.
 */
#include "core/documents/paths.h"

#include <cstring>

#include "core/common/strings.h"

namespace vorna {

// Copies at most size - 1 bytes and always terminates, so an overlong part is cut rather than
// overrun.
static void CopyRange(char* destination, size_t size, const char* begin, const char* end) {
  size_t n = static_cast<size_t>(end - begin);
  if (n >= size) n = size - 1;
  std::memmove(destination, begin, n);
  destination[n] = 0;
}

void SplitPath(const char* path, SplitPathParts& parts) {
  parts.drive[0] = parts.directory[0] = parts.name[0] = parts.extension[0] = 0;
  if (!path) return;
  const char* p = path;
  // p[0] is tested first, so p[1] is never read past the terminator of an empty path.
  if (p[0] && p[1] == ':') {
    parts.drive[0] = p[0];
    parts.drive[1] = ':';
    parts.drive[2] = 0;
    p += 2;
  }
  const char* lastSep = nullptr;
  for (const char* q = p; *q; ++q)
    if (*q == '\\' || *q == '/') lastSep = q;
  const char* nameStart = p;
  if (lastSep) {
    CopyRange(parts.directory, sizeof parts.directory, p, lastSep + 1);
    nameStart = lastSep + 1;
  }
  const char* end = nameStart + std::strlen(nameStart);
  const char* dot = nullptr;
  // The dot is searched only inside the name, so a dot in a folder gives no extension: for
  // "C:\x.y\f.tar.gz" the name is "f.tar" and the extension ".gz".
  for (const char* q = nameStart; q < end; ++q)
    if (*q == '.') dot = q;
  if (!dot) dot = end;
  CopyRange(parts.name, sizeof parts.name, nameStart, dot);
  CopyRange(parts.extension, sizeof parts.extension, dot, end);
}

void DirectoryOfPath(char* destination, const char* path) {
  if (!path || !*path) return;
  SplitPathParts parts;
  SplitPath(path, parts);
  // A bare file name such as "a.txt" has neither part and yields "".
  if (!parts.directory[0] && !parts.drive[0]) {
    destination[0] = 0;
    return;
  }
  CopyBounded(destination, PATH_SIZE, parts.drive);
  size_t used = std::strlen(destination);
  CopyBounded(destination + used, PATH_SIZE - used, parts.directory);
}

bool FileNameOfPath(char* path) {
  if (!path) return false;
  SplitPathParts parts;
  SplitPath(path, parts);
  char name[PATH_SIZE];
  CopyBounded(name, PATH_SIZE, parts.name);
  size_t used = std::strlen(name);
  CopyBounded(name + used, PATH_SIZE - used, parts.extension);
  std::strcpy(path, name);  // never longer than the path it came from
  return true;
}

void AdjustTrailingBackslash(char* path, int mode) {
  if (!path || !*path) return;
  size_t n = std::strlen(path);
  if (mode == 1) {
    // With n at most 258 the added backslash and the terminator fit in PATH_SIZE (258 + 2 = 260).
    if (n <= 258 && path[n - 1] != '\\') {
      path[n] = '\\';
      path[n + 1] = 0;
    }
  } else if (mode == 0) {
    // Lengths of 3 or less keep their backslash, so a root such as "C:\" stays whole.
    if (path[n - 1] == '\\' && n > 3) path[n - 1] = 0;
  }
}

void WalkUpToExistingFolder(char* path, const std::function<bool(const char*)>& exists) {
  if (!path || !*path) return;
  if (exists(path)) return;
  for (;;) {
    char* last = std::strrchr(path, '\\');
    if (!last) return;
    size_t at = static_cast<size_t>(last - path);
    // A backslash at index 0 or 1 leaves nothing to climb to.
    if (at <= 1) return;
    if (at == 2)
      path[3] = 0;  // drive root: keep "X:\"
    else
      *last = 0;
    // Example: for "C:\a\b" with nothing found, the cut at index 4 gives "C:\a", and the next cut
    // at index 2 gives "C:\" and ends the walk.
    if (exists(path) || at <= 3) return;
  }
}

}  // namespace vorna

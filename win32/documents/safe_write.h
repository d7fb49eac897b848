// Writing a whole file so that a write that fails or stops short never costs the old file without
// a word, and a full copy of the new content exists before the file itself is touched.
#pragma once
#include <windows.h>

#include <cstddef>

enum class WriteOutcome {
  Written,    // every byte reached the file
  NotOpened,  // the file cannot be written at all (read-only, held by another program, no
              // folder, no rights): nothing was touched
  Failed,     // the write did not finish: an existing file is as it was before, no new file left
  Damaged,    // the write stopped after the file was touched: it may be damaged or gone; the
              // report names the files that hold what it lost
};

// Where the content is when the target may have lost it ("" for none).
struct WriteReport {
  char newContent[MAX_PATH];  // a file holding the whole new content
  char oldContent[MAX_PATH];  // the target's old content, moved aside and not put back
};

// Writes count bytes as the whole new content of path.
// A file with the read-only attribute is never written, whatever rights the program has.
// Where the system offers ReplaceFileA (Windows 2000 and later), the bytes go to a temporary
// file in the target's folder, which is flushed and then replaces the target (the old file moved
// to a backup name in the same folder until the replace has finished), keeping the target's
// attributes; a new file takes the temporary file's place. A failure puts the old file back and
// removes the temporary files.
// Otherwise (older systems, a folder that takes no new file, a target held with write but not
// delete sharing, a refused replace, a file with more than one name or a reparse point) the
// bytes are written into the file itself, after a full copy of them has been made where one can
// be (a temporary file in the target's folder or the system's temporary folder): the file first
// grows to its new length, and only then is its old content overwritten.
WriteOutcome SafeWriteFile(const char* path, const char* bytes, size_t count, WriteReport* report = nullptr);

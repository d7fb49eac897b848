/*
 * Tests the path helpers on Windows-style paths: splitting into drive, directory, name and
 * extension; taking the directory or the name part; adding or removing a final backslash within a
 * PATH_SIZE buffer; and walking up to the nearest folder that exists. The walk asks a predicate
 * given by the caller for each path, so FakeFileSystem answers from a fixed set of folders and
 * records every question in order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/documents/paths.h"

namespace vorna {
namespace {

TEST(SplitPath, DriveNetworkAndBareNames) {
  struct Case {
    const char* path;
    const char *drive, *directory, *name, *extension;
  } cases[] = {
      {"C:\\dir\\sub\\file.txt", "C:", "\\dir\\sub\\", "file", ".txt"},
      {"\\\\server\\share\\dir\\a.b.c", "", "\\\\server\\share\\dir\\", "a.b", ".c"},
      {"file.txt", "", "", "file", ".txt"},
      {"README", "", "", "README", ""},
      {"C:file.txt", "C:", "", "file", ".txt"},
      {"C:\\", "C:", "\\", "", ""},
      {"C:\\dir.d\\name", "C:", "\\dir.d\\", "name", ""},
      {"dir/sub/f.txt", "", "dir/sub/", "f", ".txt"},
      {"C:\\dir\\name.", "C:", "\\dir\\", "name", "."},
      {"", "", "", "", ""},
  };
  // The extension starts at the last dot of the final part only: "dir.d" gives no extension to
  // "name", "a.b.c" splits into "a.b" and ".c", and a trailing dot is an extension of its own.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SplitPathParts parts;
    SplitPath(c.path, parts);
    EXPECT_STREQ(parts.drive, c.drive);
    EXPECT_STREQ(parts.directory, c.directory);
    EXPECT_STREQ(parts.name, c.name);
    EXPECT_STREQ(parts.extension, c.extension);
  }
  SplitPathParts parts;
  // A null path gives empty parts rather than a crash.
  SplitPath(nullptr, parts);
  EXPECT_STREQ(parts.drive, "");
  EXPECT_STREQ(parts.name, "");
}

TEST(DirectoryOfPath, KeepsDriveAndDirectoryWithFinalBackslash) {
  struct Case {
    const char *path, *directory;
  } cases[] = {
      {"C:\\dir\\sub\\file.txt", "C:\\dir\\sub\\"},
      {"C:\\file.txt", "C:\\"},
      {"\\\\server\\share\\dir\\f.txt", "\\\\server\\share\\dir\\"},
      {"\\\\server\\share\\f.txt", "\\\\server\\share\\"},
      {"file.txt", ""},
      {"C:\\dir\\", "C:\\dir\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    char out[PATH_SIZE];
    // "stale" shows that every case writes its result, including the empty directory of a bare
    // "file.txt".
    std::strcpy(out, "stale");
    DirectoryOfPath(out, c.path);
    EXPECT_STREQ(out, c.directory);
  }
  // An empty or null path leaves the buffer as it was, unlike a bare name, which writes an empty
  // string.
  char out[PATH_SIZE] = "untouched";
  DirectoryOfPath(out, "");
  EXPECT_STREQ(out, "untouched");
  DirectoryOfPath(out, nullptr);
  EXPECT_STREQ(out, "untouched");
}

TEST(DirectoryOfPath, LongestPathStaysWithinTheBuffer) {
  std::string path = "C:\\" + std::string(255, 'd') + "\\";  // 259 characters
  char out[PATH_SIZE];
  // The path already ends in a backslash, so all 259 characters come back unchanged.
  DirectoryOfPath(out, path.c_str());
  EXPECT_EQ(out, path);
}

TEST(FileNameOfPath, ReplacesThePathByNameAndExtension) {
  struct Case {
    const char *path, *name;
  } cases[] = {
      {"C:\\dir\\file.txt", "file.txt"},
      {"\\\\server\\share\\notes.log", "notes.log"},
      {"bare.ini", "bare.ini"},
      {"C:\\dir\\", ""},
      {"C:name", "name"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    char path[PATH_SIZE];
    std::strcpy(path, c.path);
    // Each of these non-null paths, even an empty one, gives true; only null gives false.
    EXPECT_TRUE(FileNameOfPath(path));
    EXPECT_STREQ(path, c.name);
  }
  EXPECT_FALSE(FileNameOfPath(nullptr));
}

TEST(AdjustTrailingBackslash, AddAndRemove) {
  // One more backslash fits after 258 characters but not after 259, so p259 is left as it is in
  // mode 1.
  const std::string p258 = "C:\\" + std::string(255, 'x');  // 258 characters
  const std::string p259 = p258 + "y";
  struct Case {
    std::string path;
    int mode;
    std::string expected;
  } cases[] = {
      {"C:\\dir", 1, "C:\\dir\\"},
      {"C:\\dir\\", 1, "C:\\dir\\"},
      {"C:", 1, "C:\\"},
      {p258, 1, p258 + "\\"},
      {p259, 1, p259},
      {"", 1, ""},
      {"C:\\dir\\", 0, "C:\\dir"},
      {"C:\\dir", 0, "C:\\dir"},
      {"C:\\", 0, "C:\\"},  // a drive root keeps its backslash
      {"C:\\d\\", 0, "C:\\d"},
      {"\\\\", 0, "\\\\"},
      {p258 + "\\", 0, p258},
      {"", 0, ""},
  };
  // Mode 1 adds a missing final backslash, mode 0 removes one, except where it is a drive root or
  // the second of a lone pair of backslashes.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.path.size() << " chars, mode " << c.mode);
    char path[PATH_SIZE];  // the exact buffer size: adding to a 258-character path fills it
    std::strcpy(path, c.path.c_str());
    AdjustTrailingBackslash(path, c.mode);
    EXPECT_EQ(path, c.expected);
  }
  // Null is taken in both modes.
  AdjustTrailingBackslash(nullptr, 0);
  AdjustTrailingBackslash(nullptr, 1);
}

// A file system that knows a few folders; records every path asked about.
struct FakeFileSystem {
  std::set<std::string> folders;
  std::vector<std::string> asked;
  // Records the question before answering, so the order of calls can be checked.
  bool operator()(const char* path) {
    asked.push_back(path);
    return folders.count(path) != 0;
  }
};

TEST(WalkUpToExistingFolder, ReachesNearestParentOrDriveRoot) {
  struct Case {
    const char *path, *expected;
  } cases[] = {
      {"C:\\Users\\me\\Documents", "C:\\Users\\me\\Documents"},  // exists: unchanged
      {"C:\\Users\\me\\gone", "C:\\Users\\me"},
      {"C:\\Users\\me\\gone\\deeper\\still", "C:\\Users\\me"},
      {"C:\\Users\\me\\gone\\", "C:\\Users\\me"},
      {"C:\\gone", "C:\\"},
      {"C:\\gone\\deeper", "C:\\"},
      {"D:\\data\\projects", "D:\\"},  // no drive D: its root
      {"D:\\", "D:\\"},
      {"nowhere", "nowhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    FakeFileSystem fs;
    fs.folders = {"C:\\", "C:\\Users", "C:\\Users\\me", "C:\\Users\\me\\Documents"};
    char path[PATH_SIZE];
    std::strcpy(path, c.path);
    // std::ref makes the walk ask fs itself, so the questions are in fs.asked after the call and
    // not in a copy.
    WalkUpToExistingFolder(path, std::ref(fs));
    EXPECT_STREQ(path, c.expected);
    // Even the deepest case here needs no more than eight questions.
    EXPECT_LE(fs.asked.size(), 8u);
  }
}

TEST(WalkUpToExistingFolder, AsksForEachParentInTurn) {
  FakeFileSystem fs;
  fs.folders = {"E:\\a"};
  char path[PATH_SIZE] = "E:\\a\\b\\c";
  WalkUpToExistingFolder(path, std::ref(fs));
  EXPECT_STREQ(path, "E:\\a");
  // Questions run from the full path up one part at a time and stop at the first folder that
  // exists.
  EXPECT_EQ(fs.asked, (std::vector<std::string>{"E:\\a\\b\\c", "E:\\a\\b", "E:\\a"}));
}

}  // namespace
}  // namespace vorna

// Test support: commands of the Unix system that Wine runs on, for conditions a Windows program
// cannot make itself (a full disk, a folder that takes no new file while Wine runs as root).
#pragma once
#include <windows.h>

#include <string>

#include "support/vorna_driver.h"

namespace vt {

// The Unix path of a Windows path, by Wine's own mapping; "" when not running under Wine.
std::string UnixPath(const std::string& windowsPath);

// Starts a command line that begins with /bin/sh (a Unix program: nothing to wait on). False when
// it could not be started.
bool StartUnixShell(const std::string& commandLine);

// Runs a command with /bin/sh -c and waits for its end; true when it exited with status 0. The
// command must not contain double quotes. False when Unix programs cannot be started.
bool RunUnixShell(const std::string& command, DWORD timeoutMs = 20000);

// A folder of its own inside `parent` on a small file system (tmpfs) of `bytes` bytes, mounted
// for the life of the object; ok() false when it could not be mounted (not root, no mount).
class SmallDisk {
 public:
  SmallDisk(const TempFolder& parent, const std::string& name, size_t bytes);
  ~SmallDisk();
  bool ok() const { return mounted_; }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
  std::string unixPath_;
  bool mounted_ = false;
};

// Makes a file or folder immutable (chattr +i) for the life of the object: a folder then takes no
// new file, even from root, while the files already in it can still be written; an immutable
// file cannot be written or replaced. ok() false when that is not possible here.
class Immutable {
 public:
  explicit Immutable(const std::string& windowsPath);
  ~Immutable();
  bool ok() const { return set_; }

 private:
  std::string unixPath_;
  bool set_ = false;
};

}  // namespace vt

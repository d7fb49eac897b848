#pragma once
#include <cstddef>
#include <string>

namespace vorna {

// The settings file as the program sees it: one private profile (INI) file, read and written a
// key at a time. The Windows side implements it with WritePrivateProfileStringA and
// GetFileAttributesA, and reads either through GetPrivateProfileStringA or from a copy of the
// whole file (ProfileText, core/settings/profile_text.h); the tests use an in-memory stand-in
// (tests/support/memory_profile.h).
class ProfileFile {
 public:
  virtual ~ProfileFile();

  // The value of key in section, or absentValue when the key is not there. Section and key match
  // without regard to case. At most `longest` characters are returned (the platform call reads
  // into a buffer of longest + 1 bytes and cuts a longer value there).
  virtual std::string Read(const char* section, const char* key, const char* absentValue,
                           size_t longest) = 0;

  // Writes key=value into section, creating the key, the section or the file as needed.
  // A null value removes the key (as the platform call does); a file or key that is not there
  // stays so. A failed write is not reported.
  virtual void Write(const char* section, const char* key, const char* value) = 0;

  // Whether the file exists (its attributes can be read).
  virtual bool Exists() = 0;
};

}  // namespace vorna

#pragma once
#include <string>
#include <vector>

#include "core/settings/profile_file.h"
#include "core/settings/profile_text.h"

namespace vorna {

// Test support for the native settings tests and the Windows tests: an INI file held in memory
// that answers like the Windows private-profile calls (the rules are those of ProfileText), and
// that records every write. The file exists once it was given a text or written to; a write of a
// null value creates nothing.
class MemoryProfile : public ProfileFile {
 public:
  MemoryProfile();                                // no file
  explicit MemoryProfile(const std::string& text);  // a file with this content

  std::string Read(const char* section, const char* key, const char* absentValue,
                   size_t longest) override;
  void Write(const char* section, const char* key, const char* value) override;
  bool Exists() override;

  // The file as the profile calls write it: CR LF line ends, no blank lines, one "name=value" or
  // other line per entry.
  std::string Text() const { return text_.Text(); }

  // Every write made through Write, in order.
  struct WriteRecord {
    std::string section, key, value;
    bool removed = false;  // a write of a null value
  };
  const std::vector<WriteRecord>& Writes() const { return writes_; }
  void ClearWrites() { writes_.clear(); }

  // The key names of the first section of that name, in file order.
  std::vector<std::string> Keys(const char* section) const { return text_.Keys(section); }

 private:
  ProfileText text_;
  std::vector<WriteRecord> writes_;
  bool exists_ = false;
};

}  // namespace vorna

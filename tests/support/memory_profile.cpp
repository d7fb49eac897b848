/*
 * Implements MemoryProfile by passing reads and writes to a ProfileText and logging every write. A
 * write of a null value is logged as removed and does not by itself make the profile exist.
 */
#include "tests/support/memory_profile.h"

namespace vorna {

MemoryProfile::MemoryProfile() = default;

MemoryProfile::MemoryProfile(const std::string& text) : text_(text), exists_(true) {}

std::string MemoryProfile::Read(const char* section, const char* key, const char* absentValue, size_t longest) {
  return text_.Read(section, key, absentValue, longest);
}

void MemoryProfile::Write(const char* section, const char* key, const char* value) {
  writes_.push_back(WriteRecord{section, key, value ? value : "", value == nullptr});
  if (value) exists_ = true;
  text_.Write(section, key, value);
}

bool MemoryProfile::Exists() { return exists_; }

}  // namespace vorna

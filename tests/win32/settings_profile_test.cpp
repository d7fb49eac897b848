// The platform's private-profile calls on a real file, and MemoryProfile (ProfileText, which the
// program loads its settings through and the native settings tests read and write through),
// answer the same cases alike.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "tests/support/memory_profile.h"
#include "tests/support/profile_cases.h"
#include "support/vorna_driver.h"

namespace {

using vorna::MemoryProfile;

// The profile calls as the program makes them: the reader's buffer holds longest + 1 bytes.
std::string PlatformRead(const std::string& path, const char* section, const char* key, const char* absent,
                         size_t longest) {
  std::string buffer(longest + 1, '\0');
  DWORD n = GetPrivateProfileStringA(section, key, absent, &buffer[0], static_cast<DWORD>(longest + 1),
                                     path.c_str());
  buffer.resize(n < longest ? n : longest);
  return buffer;
}

MemoryProfile ModelOf(const std::optional<std::string>& file) {
  return file ? MemoryProfile(*file) : MemoryProfile();
}

TEST(SettingsProfile, ReadsAgreeWithThePlatform) {
  for (const vorna::ProfileReadCase& c : vorna::ProfileReadCases()) {
    SCOPED_TRACE(c.name);
    vt::TempFolder folder;
    const std::string path = folder.File("case.ini");
    if (c.file) vt::WriteBytes(path, *c.file);
    EXPECT_EQ(PlatformRead(path, c.section, c.key, c.absent, c.longest), c.expected);
    EXPECT_EQ(ModelOf(c.file).Read(c.section, c.key, c.absent, c.longest), c.expected);
    EXPECT_EQ(vt::FileExists(path), ModelOf(c.file).Exists());
  }
}

TEST(SettingsProfile, WritesAgreeWithThePlatform) {
  for (const vorna::ProfileWriteCase& c : vorna::ProfileWriteCases()) {
    SCOPED_TRACE(c.name);
    vt::TempFolder folder;
    const std::string path = folder.File("case.ini");
    if (c.file) vt::WriteBytes(path, *c.file);
    MemoryProfile model = ModelOf(c.file);
    for (const vorna::ProfileWrite& w : c.writes) {
      EXPECT_TRUE(WritePrivateProfileStringA(w.section, w.key, w.value, path.c_str()));
      model.Write(w.section, w.key, w.value);
    }
    ASSERT_TRUE(vt::FileExists(path));
    EXPECT_TRUE(model.Exists());
    EXPECT_EQ(vt::ReadBytes(path), c.text);
    EXPECT_EQ(model.Text(), c.text);
    for (const vorna::ProfileLookup& l : c.afterwards) {
      SCOPED_TRACE(std::string(l.section) + "/" + l.key);
      const std::string expected = l.expected ? l.expected : "<absent>";
      EXPECT_EQ(PlatformRead(path, l.section, l.key, "<absent>", 255), expected);
      EXPECT_EQ(model.Read(l.section, l.key, "<absent>", 255), expected);
    }
    // The file the platform wrote reads back in the model as the model's own file does.
    MemoryProfile written(vt::ReadBytes(path));
    for (const vorna::ProfileLookup& l : c.afterwards)
      EXPECT_EQ(written.Read(l.section, l.key, "<absent>", 255), model.Read(l.section, l.key, "<absent>", 255));
    EXPECT_EQ(written.Keys("A"), model.Keys("A"));
    EXPECT_EQ(written.Keys("S"), model.Keys("S"));
  }
}

}  // namespace

// The in-memory profile must answer like the platform's private-profile calls, since every other
// settings test reads and writes through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/memory_profile.h"
#include "tests/support/profile_cases.h"

namespace vorna {
namespace {

// Each call parses its own new profile from the given text, so one assertion's reads never see
// another's writes; "<absent>" marks a missing key and 255 is the longest result allowed.
std::string ReadOf(const std::string& file, const char* section, const char* key,
                   const char* absent = "<absent>", size_t longest = 255) {
  MemoryProfile profile(file);
  return profile.Read(section, key, absent, longest);
}

// The cases a test under Wine also runs through the platform's profile calls.
TEST(MemoryProfile, ReadsLikeThePrivateProfileCalls) {
  for (const ProfileReadCase& c : ProfileReadCases()) {
    MemoryProfile profile = c.file ? MemoryProfile(*c.file) : MemoryProfile();
    EXPECT_EQ(profile.Read(c.section, c.key, c.absent, c.longest), c.expected) << c.name;
    EXPECT_EQ(profile.Exists(), c.file.has_value()) << c.name;
  }
}

TEST(MemoryProfile, WritesLikeThePrivateProfileCalls) {
  for (const ProfileWriteCase& c : ProfileWriteCases()) {
    SCOPED_TRACE(c.name);
    MemoryProfile profile = c.file ? MemoryProfile(*c.file) : MemoryProfile();
    for (const ProfileWrite& w : c.writes) profile.Write(w.section, w.key, w.value);
    // Every write case is expected to end with an existing profile, including those that started
    // without a file.
    EXPECT_TRUE(profile.Exists());
    EXPECT_EQ(profile.Text(), c.text);
    // A lookup whose expected value is null means the key must read back as absent after the
    // writes.
    for (const ProfileLookup& l : c.afterwards)
      EXPECT_EQ(profile.Read(l.section, l.key, "<absent>", 255), l.expected ? l.expected : "<absent>")
          << l.section << "/" << l.key;
  }
}

TEST(MemoryProfile, AbsentValueLosesTrailingBlanksAndIsCut) {
  // Trailing blanks leave the default, so "default  " reads as "default"; a longest of 4 cuts
  // "0123456789" to "0123".
  EXPECT_EQ(ReadOf("", "S", "Key", "default  "), "default");
  EXPECT_EQ(ReadOf("", "S", "Key", "0123456789", 4), "0123");
}

TEST(MemoryProfile, NoFileUntilTheFirstWrite) {
  MemoryProfile profile;
  EXPECT_FALSE(profile.Exists());
  EXPECT_EQ(profile.Read("S", "Key", "d", 10), "d");
  profile.Write("S", "Key", "v");
  EXPECT_TRUE(profile.Exists());
  // Section and key names match regardless of case, so "s"/"KEY" finds what was written as
  // "S"/"Key".
  EXPECT_EQ(profile.Read("s", "KEY", "d", 10), "v");
  // Any file text, even an empty one, makes the profile exist.
  EXPECT_TRUE(MemoryProfile("").Exists());
}

TEST(MemoryProfile, WritesReplaceFirstKeyOrAppendToSectionOrFile) {
  MemoryProfile profile("[A]\r\nx=1\r\nX=2\r\n[B]\r\ny=1\r\n");
  profile.Write("a", "X", "new");  // replaces the first x, keeps its name
  profile.Write("A", "z", "3");    // appended at the end of [A], before [B]
  profile.Write("C", "w", "4");    // new section at the end
  EXPECT_EQ(profile.Text(), "[A]\r\nx=new\r\nX=2\r\nz=3\r\n[B]\r\ny=1\r\n[C]\r\nw=4\r\n");
  // Writes() keeps one record per Write call in call order, so the second record is the append of
  // z.
  ASSERT_EQ(profile.Writes().size(), 3u);
  EXPECT_EQ(profile.Writes()[1].key, "z");
  // Parsing Text() again shows the replaced line kept the first spelling x under [A].
  EXPECT_EQ(MemoryProfile(profile.Text()).Read("A", "x", "", 255), "new");
}

TEST(MemoryProfile, NullValueRemovesTheFirstKeyAndCreatesNothing) {
  MemoryProfile profile("[A]\r\nx=1\r\nX=2\r\ny=3\r\n");
  // A null value removes only the first matching key: "X" matches x=1 regardless of case and
  // leaves X=2.
  profile.Write("a", "X", nullptr);
  profile.Write("A", "absent", nullptr);
  profile.Write("Missing", "x", nullptr);
  EXPECT_EQ(profile.Text(), "[A]\r\nX=2\r\ny=3\r\n");
  // All three removals are recorded, even the two that found nothing to remove.
  ASSERT_EQ(profile.Writes().size(), 3u);
  EXPECT_TRUE(profile.Writes()[0].removed);
  MemoryProfile none;
  none.Write("A", "x", nullptr);
  EXPECT_FALSE(none.Exists());
}

TEST(MemoryProfile, KeysListsTheFirstSectionInFileOrder) {
  MemoryProfile profile("[S]\nb=1\na=2\n; comment\n[S]\nc=3\n");
  // Only the first [S] is listed; its comment line comes back as it stands, and c from the second
  // [S] does not appear.
  EXPECT_EQ(profile.Keys("s"), (std::vector<std::string>{"b", "a", "; comment"}));
  EXPECT_TRUE(profile.Keys("missing").empty());
}

}  // namespace
}  // namespace vorna

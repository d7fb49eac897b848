// The in-memory profile must answer like the platform's private-profile calls, since every other
// settings test reads and writes through it.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/memory_profile.h"

namespace vorna {
namespace {

std::string ReadOf(const std::string& file, const char* section, const char* key,
                   const char* absent = "<absent>", size_t longest = 255) {
  MemoryProfile profile(file);
  return profile.Read(section, key, absent, longest);
}

struct ReadCase {
  const char* name;
  const char* file;
  const char* section;
  const char* key;
  size_t longest;
  const char* expected;
};

TEST(SettingsProfile, ReadsLikeThePrivateProfileCalls) {
  const ReadCase cases[] = {
      {"plain", "[USERDEFINED]\r\nAppF1=calc\r\n", "USERDEFINED", "AppF1", 259, "calc"},
      {"section and key in other case", "[userdefined]\r\nappf1=calc\r\n", "USERDEFINED", "AppF1",
       259, "calc"},
      {"blanks and tabs around name and value", "[S]\r\n \t Key \t=  \t value with  blanks \t \r\n",
       "S", "Key", 255, "value with  blanks"},
      {"first of two keys wins", "[S]\nKey=one\nKEY=two\n", "S", "Key", 255, "one"},
      {"only the first section of a name is searched", "[S]\nA=1\n[s]\nB=2\n", "S", "B", 255,
       "<absent>"},
      {"absent key", "[S]\nOther=1\n", "S", "Key", 255, "<absent>"},
      {"absent section", "[T]\nKey=1\n", "S", "Key", 255, "<absent>"},
      {"key before any section", "Key=1\n[S]\n", "S", "Key", 255, "<absent>"},
      {"line without equals sign", "[S]\nKey\nKey=later\n", "S", "Key", 255, "<absent>"},
      {"present but empty", "[S]\nKey=\n", "S", "Key", 255, ""},
      {"double quotes removed", "[S]\nKey=\"quoted value\"\n", "S", "Key", 255, "quoted value"},
      {"single quotes removed", "[S]\nKey='x'\n", "S", "Key", 255, "x"},
      {"unmatched quote kept", "[S]\nKey=\"x'\n", "S", "Key", 255, "\"x'"},
      {"lone quote kept", "[S]\nKey=\"\n", "S", "Key", 255, "\""},
      {"cut at longest", "[S]\nKey=123456789\n", "S", "Key", 3, "123"},
      {"value holding an equals sign", "[S]\nKey=a=b\n", "S", "Key", 255, "a=b"},
      {"broken section header is a plain line", "[S]\n[broken\nKey=1\n", "S", "Key", 255, "1"},
      {"bytes above 127 kept", "[S]\nKey=\xe4\xf6\x01\xff\n", "S", "Key", 255, "\xe4\xf6\x01\xff"},
  };
  for (const ReadCase& c : cases)
    EXPECT_EQ(ReadOf(c.file, c.section, c.key, "<absent>", c.longest), c.expected) << c.name;
}

TEST(SettingsProfile, AbsentValueLosesTrailingBlanksAndIsCut) {
  EXPECT_EQ(ReadOf("", "S", "Key", "default  "), "default");
  EXPECT_EQ(ReadOf("", "S", "Key", "0123456789", 4), "0123");
}

TEST(SettingsProfile, NoFileUntilTheFirstWrite) {
  MemoryProfile profile;
  EXPECT_FALSE(profile.Exists());
  EXPECT_EQ(profile.Read("S", "Key", "d", 10), "d");
  profile.Write("S", "Key", "v");
  EXPECT_TRUE(profile.Exists());
  EXPECT_EQ(profile.Read("s", "KEY", "d", 10), "v");
  EXPECT_TRUE(MemoryProfile("").Exists());
}

TEST(SettingsProfile, WritesReplaceFirstKeyOrAppendToSectionOrFile) {
  MemoryProfile profile("[A]\r\nx=1\r\nX=2\r\n[B]\r\ny=1\r\n");
  profile.Write("a", "X", "new");  // replaces the first x, keeps its name
  profile.Write("A", "z", "3");    // appended at the end of [A], before [B]
  profile.Write("C", "w", "4");    // new section at the end
  EXPECT_EQ(profile.Text(),
            "[A]\r\nx=new\r\nX=2\r\nz=3\r\n\r\n[B]\r\ny=1\r\n\r\n[C]\r\nw=4\r\n");
  ASSERT_EQ(profile.Writes().size(), 3u);
  EXPECT_EQ(profile.Writes()[1].key, "z");
  EXPECT_EQ(MemoryProfile(profile.Text()).Read("A", "x", "", 255), "new");
}

TEST(SettingsProfile, NullValueRemovesTheFirstKeyAndCreatesNothing) {
  MemoryProfile profile("[A]\r\nx=1\r\nX=2\r\ny=3\r\n");
  profile.Write("a", "X", nullptr);
  profile.Write("A", "absent", nullptr);
  profile.Write("Missing", "x", nullptr);
  EXPECT_EQ(profile.Text(), "[A]\r\nX=2\r\ny=3\r\n");
  ASSERT_EQ(profile.Writes().size(), 3u);
  EXPECT_TRUE(profile.Writes()[0].removed);
  MemoryProfile none;
  none.Write("A", "x", nullptr);
  EXPECT_FALSE(none.Exists());
}

TEST(SettingsProfile, KeysListsTheFirstSectionInFileOrder) {
  MemoryProfile profile("[S]\nb=1\na=2\n; comment\n[S]\nc=3\n");
  EXPECT_EQ(profile.Keys("s"), (std::vector<std::string>{"b", "a", "; comment"}));
  EXPECT_TRUE(profile.Keys("missing").empty());
}

}  // namespace
}  // namespace vorna

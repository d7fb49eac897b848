// Program defaults and the search for an alternative editor.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "core/settings/program_defaults.h"

namespace vorna {
namespace {

// A registry stand-in: the EditPlus command and the App Paths answers by executable name.
struct FakeRegistry {
  // An empty editPlus means the lookup fails. appPaths is keyed by executable name, and a name it
  // lacks also fails.
  std::string editPlus;
  std::map<std::string, std::string> appPaths;

  // The lambdas capture this, so the registry must outlive every FillProgramDefaults call that
  // uses env.
  void Attach(SettingsEnvironment& env) {
    env.FindEditPlusPath = [this](std::string& out) {
      out = editPlus;
      return !editPlus.empty();
    };
    env.FindAppPath = [this](std::string& out, const char* name) {
      auto found = appPaths.find(name);
      if (found == appPaths.end()) return false;
      out = found->second;
      return true;
    };
  }
};

// No OS flag is set and no lookup hooks are attached, so every empty field gets its plain default,
// and F7F8 falls through to notepad.
TEST(SettingsDefaults, EmptySettingsGetTheirDefaults) {
  SettingsEnvironment env;
  env.WindowsDirectory = "D:\\WINNT";
  SettingsValues values;
  FillProgramDefaults(values, env);
  EXPECT_STREQ(values.AppF1, "calc");
  EXPECT_STREQ(values.AppF2, "cmd");
  EXPECT_STREQ(values.AppF4, "Rotate13");
  EXPECT_STREQ(values.AppF7F8, "notepad");
  EXPECT_STREQ(values.AppF9, "notepad");
  EXPECT_STREQ(values.AppF10, "notepad");
}

// Fields that already hold text are never replaced or requoted.
TEST(SettingsDefaults, SetValuesStay) {
  SettingsEnvironment env;
  SettingsValues values;
  std::strcpy(values.AppF1, "a");
  std::strcpy(values.AppF2, "b");
  std::strcpy(values.AppF4, "c");
  // The user's own command lines stay as written, blanks and quotes included.
  std::strcpy(values.AppF7F8, "C:\\Program Files\\UE\\uedit32.exe /fni");
  std::strcpy(values.AppF9, "\"C:\\My Tools\\e.exe");
  std::strcpy(values.AppF10, "f");
  FillProgramDefaults(values, env);
  EXPECT_STREQ(values.AppF1, "a");
  EXPECT_STREQ(values.AppF2, "b");
  EXPECT_STREQ(values.AppF4, "c");
  EXPECT_STREQ(values.AppF7F8, "C:\\Program Files\\UE\\uedit32.exe /fni");
  EXPECT_STREQ(values.AppF9, "\"C:\\My Tools\\e.exe");
  EXPECT_STREQ(values.AppF10, "f");
}

// On either old system F2 becomes command.com on the drive taken from WindowsDirectory ("E:" from
// "E:\WINDOWS"). With no registry hooks, F7F8 becomes write.
TEST(SettingsDefaults, OldSystemsUseCommandComOnTheWindowsDrive) {
  for (int system = 0; system < 2; ++system) {
    SettingsEnvironment env;
    env.OsWin9x = system == 0;
    env.OsWinME = system == 1;
    env.WindowsDirectory = "E:\\WINDOWS";
    SettingsValues values;
    FillProgramDefaults(values, env);
    EXPECT_STREQ(values.AppF2, "E:\\command.com");
    EXPECT_STREQ(values.AppF7F8, "write");
  }
}

// The cases show the search order: editPlus answer, then uedit32.exe, then write on old systems,
// then wordpad.exe, then notepad. An answer that yields nothing or is too long for the field moves
// the search on. The longFolder answer is 263 characters plus the file name.
TEST(SettingsDefaults, AlternativeEditorSearch) {
  const std::string longFolder = "C:\\" + std::string(260, 'd');
  struct {
    const char* name;
    bool win9x;
    std::string editPlus;
    std::map<std::string, std::string> appPaths;
    std::string expected;
  } const cases[] = {
      {"EditPlus first", false, "\"C:\\EditPlus 2\\editplus.exe",
       {{"uedit32.exe", "C:\\UE"}}, "\"C:\\EditPlus 2\\editplus.exe\""},
      {"EditPlus without a blank", false, "C:\\EP\\editplus.exe", {}, "C:\\EP\\editplus.exe"},
      {"UltraEdit folder", false, "", {{"uedit32.exe", "C:\\UE"}}, "C:\\UE\\uedit32.exe"},
      {"UltraEdit folder with backslash", false, "", {{"uedit32.exe", "C:\\UE\\"}},
       "C:\\UE\\uedit32.exe"},
      {"UltraEdit full path", false, "", {{"uedit32.exe", "C:\\UE\\UEDIT32.EXE"}},
       "C:\\UE\\UEDIT32.EXE"},
      {"write before WordPad on old systems", true, "",
       {{"wordpad.exe", "C:\\Accessories"}}, "write"},
      {"WordPad", false, "", {{"wordpad.exe", "C:\\Program Files\\Accessories"}},
       "\"C:\\Program Files\\Accessories\\wordpad.exe\""},
      {"empty answer goes on", false, "", {{"uedit32.exe", ""}}, "notepad"},
      {"UltraEdit path with a blank", false, "", {{"uedit32.exe", "C:\\Program Files\\UE\\uedit32.exe"}},
       "\"C:\\Program Files\\UE\\uedit32.exe\""},
      {"UltraEdit folder list", false, "", {{"uedit32.exe", "C:\\Program Files\\UE;"}},
       "\"C:\\Program Files\\UE\\uedit32.exe\""},
      {"an empty list goes on", false, "", {{"uedit32.exe", ";"}, {"wordpad.exe", "C:\\W"}}, "C:\\W\\wordpad.exe"},
      {"too long for the setting goes on", false, "",
       {{"uedit32.exe", longFolder}, {"wordpad.exe", "C:\\W"}}, "C:\\W\\wordpad.exe"},
      {"nothing registered", false, "", {}, "notepad"},
  };
  // Fresh env, registry and values per case, so no answer leaks into the next case.
  for (const auto& c : cases) {
    SettingsEnvironment env;
    env.OsWin9x = c.win9x;
    // The aggregate takes the case's editPlus text and appPaths map in member order.
    FakeRegistry registry{c.editPlus, c.appPaths};
    registry.Attach(env);
    SettingsValues values;
    FillProgramDefaults(values, env);
    EXPECT_EQ(std::string(values.AppF7F8), c.expected) << c.name;
  }
}

// A folder is joined to the name, with a backslash added only when missing. An empty answer gives
// an empty result.
TEST(SettingsDefaults, ProgramFromAppPath) {
  EXPECT_EQ(ProgramFromAppPath("C:\\UE", "uedit32.exe"), "C:\\UE\\uedit32.exe");
  EXPECT_EQ(ProgramFromAppPath("C:\\UE\\", "uedit32.exe"), "C:\\UE\\uedit32.exe");
  EXPECT_EQ(ProgramFromAppPath("", "uedit32.exe"), "");
  // Any result containing a blank is wrapped in quotes so it stays one command-line word.
  EXPECT_EQ(ProgramFromAppPath("C:\\U E\\", "uedit32.exe"), "\"C:\\U E\\uedit32.exe\"");
  // A path holding the program is one word too: a blank in it never splits the command line.
  EXPECT_EQ(ProgramFromAppPath("C:\\x.Exe -n", "uedit32.exe"), "\"C:\\x.Exe -n\"");
  EXPECT_EQ(ProgramFromAppPath("C:\\Program Files\\UE\\uedit32.exe", "uedit32.exe"),
            "\"C:\\Program Files\\UE\\uedit32.exe\"");
  // A value naming the executable, in any case, is kept as it is and never joined again.
  EXPECT_EQ(ProgramFromAppPath("C:\\UE\\UEDIT32.EXE", "uedit32.exe"), "C:\\UE\\UEDIT32.EXE");
  // A list ending in ";" counts by its first entry.
  EXPECT_EQ(ProgramFromAppPath("C:\\Program Files\\UE;", "uedit32.exe"), "\"C:\\Program Files\\UE\\uedit32.exe\"");
  EXPECT_EQ(ProgramFromAppPath("C:\\UE\\;D:\\Tools;", "uedit32.exe"), "C:\\UE\\uedit32.exe");
  EXPECT_EQ(ProgramFromAppPath("C:\\P Q\\uedit32.exe;", "uedit32.exe"), "\"C:\\P Q\\uedit32.exe\"");
  // A list with no first entry gives an empty result, which the search treats as not found.
  EXPECT_EQ(ProgramFromAppPath(";", "uedit32.exe"), "");
}

}  // namespace
}  // namespace vorna

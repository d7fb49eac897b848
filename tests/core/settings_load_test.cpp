// Start-up's reading of the settings file, through the in-memory profile.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/memory_profile.h"
#include "core/settings/settings_load.h"

namespace vorna {
namespace {

// The fixture's environment gives two distinct fixed fonts, so a test can tell which one a record
// came from. Terminal at height 12 feeds the special font, and Fixedsys at height 16 and weight
// 700 feeds the default font.
class SettingsLoad : public ::testing::Test {
 protected:
  SettingsLoad() {
    env.ProgramDirectory = "C:\\Tools\\Vorna\\";
    env.WindowsDirectory = "C:\\WINDOWS";
    env.DocumentsDirectory = "C:\\Users\\me\\Documents";
    env.OemFixedFont.height = 12;
    env.OemFixedFont.width = 8;
    env.OemFixedFont.weight = 400;
    env.OemFixedFont.charSet = 255;
    env.OemFixedFont.pitchAndFamily = 49;
    std::strcpy(env.OemFixedFont.faceName, "Terminal");
    env.SystemFixedFont.height = 16;
    env.SystemFixedFont.width = 8;
    env.SystemFixedFont.weight = 700;
    env.SystemFixedFont.pitchAndFamily = 49;
    std::strcpy(env.SystemFixedFont.faceName, "Fixedsys");
  }

  // Loads into the fixture's values, so a test may preset fields to see which ones the loader
  // overwrites.
  LoadOutcome Load(MemoryProfile& profile) { return LoadSettings(profile, values, env); }

  SettingsEnvironment env;
  SettingsValues values;
};

// An empty profile is a file that does not exist yet. The loader fills defaults and writes the
// USERDEFINED keys in the order listed below, and nothing in other sections.
TEST_F(SettingsLoad, FirstRunFillsDefaultsAndWritesUserDefinedInOrder) {
  MemoryProfile profile;
  ASSERT_EQ(Load(profile), LoadOutcome::Continue);

  EXPECT_TRUE(values.StatusBarShown);
  EXPECT_TRUE(values.StatusBarSetting);
  EXPECT_STREQ(values.AppF1, "calc");
  EXPECT_STREQ(values.AppF2, "cmd");
  EXPECT_STREQ(values.AppF4, "Rotate13");
  EXPECT_STREQ(values.AppF7F8, "notepad");
  EXPECT_STREQ(values.AppF9, "notepad");
  EXPECT_STREQ(values.InsertStrings[0], "Insert-String 1");
  // The backslash sequence is kept as literal characters and is stored unchanged, as the read of
  // INS05 below shows.
  EXPECT_STREQ(values.InsertStrings[4], "Line\\r\\nBreak");
  // With a writable settings file the open directory defaults to the program directory.
  EXPECT_STREQ(values.OpenDirectory, "C:\\Tools\\Vorna\\");
  EXPECT_STREQ(values.FileTypes, "log,nfo,diz,pad");
  EXPECT_STREQ(values.SpecialFont.faceName, "Terminal");
  EXPECT_STREQ(values.DefaultFont.faceName, "Fixedsys");

  EXPECT_EQ(profile.Keys("USERDEFINED"),
            (std::vector<std::string>{"AppF1", "AppF2", "AppF4", "AppF7F8", "AppF9", "AppF10",
                                      "SaveWindowPosition", "DefaultFileName", "TextFiles",
                                      "MRULists", "indentXML", "ExitOnStartup", "QuoteChar",
                                      "WordBreak", "Statusbar", "INS01", "INS02", "INS03",
                                      "INS04", "INS05", "INS06", "INS07", "INS08", "INS09"}));
  for (const auto& write : profile.Writes()) EXPECT_EQ(write.section, "USERDEFINED");
  EXPECT_EQ(profile.Read("USERDEFINED", "ExitOnStartup", "", 3), "0");
  EXPECT_EQ(profile.Read("USERDEFINED", "Statusbar", "", 3), "1");
  EXPECT_EQ(profile.Read("USERDEFINED", "QuoteChar", "", 3), ">");
  EXPECT_EQ(profile.Read("USERDEFINED", "INS05", "", 258), "Line\\r\\nBreak");
}

// Without write access no file is created, and the open directory falls back to the documents
// folder instead.
TEST_F(SettingsLoad, FirstRunFromReadOnlyDriveWritesNothing) {
  env.SettingsWritable = false;
  MemoryProfile profile;
  ASSERT_EQ(Load(profile), LoadOutcome::Continue);
  EXPECT_TRUE(profile.Writes().empty());
  EXPECT_FALSE(profile.Exists());
  EXPECT_STREQ(values.OpenDirectory, "C:\\Users\\me\\Documents");
  EXPECT_STREQ(values.AppF1, "calc");
}

// A second load of the file the first run wrote finds every key present, so it writes nothing and
// yields the same lists.
TEST_F(SettingsLoad, FirstRunFileReadsBackTheSameUserSettings) {
  MemoryProfile profile;
  Load(profile);
  MemoryProfile second(profile.Text());
  SettingsValues again;
  ASSERT_EQ(LoadSettings(second, again, env), LoadOutcome::Continue);
  EXPECT_TRUE(second.Writes().empty());
  EXPECT_TRUE(again.StatusBarShown);
  for (int i = 0; i < INSERT_STRINGS_COUNT; ++i)
    EXPECT_STREQ(again.InsertStrings[i], values.InsertStrings[i]);
  EXPECT_STREQ(again.TextFiles, values.TextFiles);
  EXPECT_STREQ(again.MRULists, values.MRULists);
}

// Loading stops only when the value reads as the number 1. A leading blank, a leading zero and
// trailing letters are tolerated, while "11", "2" and "x1" are not.
TEST_F(SettingsLoad, ExitOnStartup) {
  struct {
    const char* value;
    LoadOutcome outcome;
  } const cases[] = {
      {"1", LoadOutcome::Stop},   {" 1", LoadOutcome::Stop},     {"01", LoadOutcome::Stop},
      {"1x", LoadOutcome::Stop},  {"2", LoadOutcome::Continue},  {"0", LoadOutcome::Continue},
      {"", LoadOutcome::Continue}, {"x1", LoadOutcome::Continue}, {"11", LoadOutcome::Continue},
  };
  for (const auto& c : cases) {
    MemoryProfile profile("[USERDEFINED]\r\nExitOnStartup=" + std::string(c.value) +
                          "\r\nAppF1=mine\r\n");
    SettingsValues fresh;
    EXPECT_EQ(LoadSettings(profile, fresh, env), c.outcome) << c.value;
    EXPECT_TRUE(profile.Writes().empty()) << c.value;
    // AppF1 is still empty, so loading ended before the other keys were taken.
    if (c.outcome == LoadOutcome::Stop) {
      EXPECT_STREQ(fresh.AppF1, "") << c.value;
    }
  }
}

// A file that exists without Statusbar leaves the bar off and gets no keys added; only the
// first-run defaults turn it on.
TEST_F(SettingsLoad, ExistingFileWithoutStatusbarHidesTheBar) {
  MemoryProfile profile("[USERDEFINED]\r\nAppF1=calc\r\n");
  Load(profile);
  EXPECT_FALSE(values.StatusBarSetting);
  EXPECT_FALSE(values.StatusBarShown);
  EXPECT_TRUE(profile.Writes().empty());
}

// StatusBarSetting counts any non-zero number as on and text as off, and StatusBarShown is that
// setting unless word wrap is on. WordBreak is kept as 0 or 1, so 7 becomes 1.
TEST_F(SettingsLoad, StatusBarIsShownOnlyWithoutWordWrap) {
  struct {
    const char* text;
    int32_t wrap;
    bool setting, shown;
  } const cases[] = {
      {"Statusbar=1\r\n", 0, true, true},
      {"Statusbar=1\r\nWordBreak=1\r\n", 1, true, false},
      {"Statusbar=0\r\nWordBreak=7\r\n", 1, false, false},
      {"Statusbar=-1\r\nWordBreak=0\r\n", 0, true, true},
      {"Statusbar=abc\r\n", 0, false, false},
  };
  for (const auto& c : cases) {
    MemoryProfile profile("[USERDEFINED]\r\n" + std::string(c.text));
    SettingsValues fresh;
    LoadSettings(profile, fresh, env);
    EXPECT_EQ(fresh.WordWrapSetting, c.wrap) << c.text;
    EXPECT_EQ(fresh.StatusBarSetting, c.setting) << c.text;
    EXPECT_EQ(fresh.StatusBarShown, c.shown) << c.text;
  }
}

// A legacy key's value moves to its new key when that key is empty, and the legacy key is left
// with an empty value rather than removed. Three keys with two writes each give 6 writes, even
// without write access.
TEST_F(SettingsLoad, LegacyKeysMoveEvenWhenNotWritable) {
  struct {
    const char* key;
    const char* legacy;
  } const keys[] = {
      {"AppF7F8", "AltEditor"}, {"AppF9", "SendToProgram1"}, {"AppF10", "SendToProgram2"}};
  for (bool writable : {true, false}) {
    env.SettingsWritable = writable;
    MemoryProfile profile(
        "[USERDEFINED]\r\nAltEditor=C:\\ed\\ed.exe\r\nSendToProgram1=one.exe\r\n"
        "AppF10=\r\nSendToProgram2=two.exe\r\n");
    SettingsValues fresh;
    LoadSettings(profile, fresh, env);
    EXPECT_STREQ(fresh.AppF7F8, "C:\\ed\\ed.exe");
    EXPECT_STREQ(fresh.AppF9, "one.exe");
    EXPECT_STREQ(fresh.AppF10, "two.exe");
    for (const auto& k : keys) {
      EXPECT_EQ(profile.Read("USERDEFINED", k.legacy, "<absent>", 259), "") << k.legacy;
      EXPECT_NE(profile.Read("USERDEFINED", k.key, "", 259), "") << k.key;
    }
    EXPECT_EQ(profile.Writes().size(), 6u) << writable;
  }
}

// A non-empty new key wins; the legacy key is left as it was and nothing is written.
TEST_F(SettingsLoad, LegacyKeyIgnoredWhileTheNewKeyIsSet) {
  MemoryProfile profile("[USERDEFINED]\r\nAppF7F8=new.exe\r\nAltEditor=old.exe\r\n");
  Load(profile);
  EXPECT_STREQ(values.AppF7F8, "new.exe");
  EXPECT_EQ(profile.Read("USERDEFINED", "AltEditor", "", 259), "old.exe");
  EXPECT_TRUE(profile.Writes().empty());
}

// An empty MRULists or SaveWindowPosition turns that feature off, and QuoteChar takes only its
// first character. progid's ';'-separated fields fill the caption and the first credit line, while
// the second credit line keeps its default.
TEST_F(SettingsLoad, UserDefinedValues) {
  MemoryProfile profile(
      "[USERDEFINED]\r\n"
      "AppF1=myCalc.exe\r\nAppF4=rot13\r\n"
      "TextFiles=*.txt;*.md\r\nMRULists=\r\nSaveWindowPosition=\r\n"
      "DefaultFileName=notes.txt\r\nindentXML=4\r\nQuoteChar=|#\r\n"
      "progid=Viewer;Someone\r\n");
  Load(profile);
  EXPECT_STREQ(values.AppF1, "myCalc.exe");
  EXPECT_STREQ(values.AppF2, "cmd");
  EXPECT_STREQ(values.AppF4, "rot13");
  EXPECT_STREQ(values.TextFiles, "*.txt;*.md");
  EXPECT_FALSE(values.MRUListsEnabled);
  EXPECT_STREQ(values.MRULists, "");
  EXPECT_FALSE(values.SaveWindowPosition);
  EXPECT_STREQ(values.DefaultFileName, "notes.txt");
  EXPECT_EQ(values.indentXML, 4);
  EXPECT_EQ(values.QuoteChar, '|');
  EXPECT_STREQ(values.ProgramCaption, "Viewer");
  EXPECT_STREQ(values.CreditLine1, "Someone");
  EXPECT_STREQ(values.CreditLine2, "free to use and share");
}

// Presetting other values shows that an absent key sets its default rather than leaving the old
// value.
TEST_F(SettingsLoad, AbsentUserKeysGiveTheirDefaults) {
  values.indentXML = 9;
  values.QuoteChar = '#';
  values.WordWrapSetting = 1;
  MemoryProfile profile("[USERDEFINED]\r\nAppF1=x\r\n");
  Load(profile);
  EXPECT_EQ(values.indentXML, 2);
  EXPECT_EQ(values.QuoteChar, '>');
  EXPECT_EQ(values.WordWrapSetting, 0);
  EXPECT_TRUE(values.SaveWindowPosition);
  EXPECT_TRUE(values.MRUListsEnabled);
  EXPECT_STREQ(values.MRULists, "Txt;Htm;Html;Ini");
  EXPECT_STREQ(values.DefaultFileName, "info.txt");
}

// MRUListsEnabled is forced off when any one of the three system flags is set, while the MRULists
// text is kept. WinME alone leaves it on.
TEST_F(SettingsLoad, SystemListsForcedOffOnSomeSystems) {
  for (int system = 0; system < 3; ++system) {
    SettingsEnvironment e = env;
    e.OsWin9x = system == 0;
    e.OsNT4 = system == 1;
    e.OsVistaPlus = system == 2;
    MemoryProfile profile("[USERDEFINED]\r\nMRULists=Log\r\n");
    SettingsValues fresh;
    LoadSettings(profile, fresh, e);
    EXPECT_FALSE(fresh.MRUListsEnabled) << system;
    EXPECT_STREQ(fresh.MRULists, "Log") << system;
  }
  env.OsWinME = true;
  MemoryProfile profile("[USERDEFINED]\r\nMRULists=Log\r\n");
  Load(profile);
  EXPECT_TRUE(values.MRUListsEnabled);
}

// Numbered entries are gathered in order, skipping gaps and entries that repeat an earlier one
// apart from case, so FAV05 becomes the second favourite and LF6 is dropped. Insert strings keep
// their slots instead, so INS02, a case variant of INS01, is replaced by its default.
TEST_F(SettingsLoad, ListsFromTheFile) {
  MemoryProfile profile(
      "[USERDEFINED]\r\nFAV01=C:\\a.txt\r\nFAV02=c:\\A.TXT\r\nFAV05=C:\\b.txt\r\n"
      "INS01=Hello\r\nINS02=HELLO\r\n"
      "[FILES]\r\nLF0=C:\\x.txt\r\nLF3=C:\\y.txt\r\nLF6=C:\\X.TXT\r\n");
  Load(profile);
  EXPECT_STREQ(values.Favorites[0], "C:\\a.txt");
  EXPECT_STREQ(values.Favorites[1], "C:\\b.txt");
  EXPECT_STREQ(values.Favorites[2], "");
  EXPECT_STREQ(values.InsertStrings[0], "Hello");
  EXPECT_STREQ(values.InsertStrings[1], "Insert-String 2");
  EXPECT_STREQ(values.RecentFiles[0], "C:\\x.txt");
  EXPECT_STREQ(values.RecentFiles[1], "C:\\y.txt");
  EXPECT_STREQ(values.RecentFiles[2], "");
}

// A non-empty FND goes first and an equal history entry, ignoring case, is dropped; an empty FND
// takes the first entry. When the match is FND0 itself, that entry keeps its own spelling. Seven
// slots mean that with FND first, FND6 falls off the end.
TEST_F(SettingsLoad, SearchHistory) {
  struct {
    const char* text;
    const char* searchText;
    std::vector<std::string> history;
  } const cases[] = {
      {"FND=new\r\nFND0=a\r\nFND1=b\r\n", "new", {"new", "a", "b", "", "", "", ""}},
      {"FND=\r\nFND0=a\r\nFND1=b\r\n", "a", {"a", "b", "", "", "", "", ""}},
      {"FND=B\r\nFND0=a\r\nFND1=b\r\nFND2=c\r\n", "B", {"B", "a", "c", "", "", "", ""}},
      {"FND=A\r\nFND0=a\r\n", "A", {"a", "", "", "", "", "", ""}},
      {"FND=z\r\nFND0=1\r\nFND1=2\r\nFND2=3\r\nFND3=4\r\nFND4=5\r\nFND5=6\r\nFND6=7\r\n",
       "z", {"z", "1", "2", "3", "4", "5", "6"}},
      // The locale's case folding, as in the Find dialog: U with diaeresis in both cases is one text.
      {"FND=\xDC" "bung\r\nFND0=\xFC" "bung\r\nFND1=b\r\n", "\xDC" "bung", {"\xFC" "bung", "b", "", "", "", "", ""}},
      {"FND=\xDC" "bung\r\nFND0=a\r\nFND1=\xFC" "bung\r\n", "\xDC" "bung", {"\xDC" "bung", "a", "", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    MemoryProfile profile("[USERDEFINED]\r\n[SETTINGS]\r\n" + std::string(c.text));
    SettingsValues fresh;
    LoadSettings(profile, fresh, env);
    EXPECT_STREQ(fresh.SearchText, c.searchText) << c.text;
    std::vector<std::string> history;
    for (const auto& entry : fresh.SearchHistory) history.push_back(entry);
    EXPECT_EQ(history, c.history) << c.text;
  }
}

// OpenSource of 1 keeps the stored file name from becoming the document title.
TEST_F(SettingsLoad, OpenFolderAndFileName) {
  MemoryProfile profile("[FILES]\r\nOPD=D:\\work\r\nOPF=last.txt\r\n");
  Load(profile);
  EXPECT_STREQ(values.OpenDirectory, "D:\\work");
  EXPECT_STREQ(values.DocumentTitle, "last.txt");

  env.OpenSource = 1;
  SettingsValues named;
  MemoryProfile again("[FILES]\r\nOPF=last.txt\r\n");
  LoadSettings(again, named, env);
  EXPECT_STREQ(named.DocumentTitle, "");
  EXPECT_STREQ(named.OpenDirectory, "C:\\Tools\\Vorna\\");
}

// WPOS is read as five-digit fields, so its 60 characters give twelve numbers, 100, 200, 900, 700
// and zeros, with their sum 1900 in the slot after them.
TEST_F(SettingsLoad, ColoursAndWindowPosition) {
  MemoryProfile profile(
      "[SETTINGS]\r\nCRB=0;0;\r\nCRT=0;0;\r\n"
      "WPOS=001000020000900007000000000000000000000000000000000000000000\r\n");
  Load(profile);
  EXPECT_EQ(values.BackgroundColor, 0u);
  EXPECT_EQ(values.BackgroundCustomColors[0], 13434879u);  // built-in entry kept
  EXPECT_EQ(values.TextColor, 0u);
  EXPECT_EQ(values.TextCustomColors[0], 0u);
  EXPECT_EQ(values.TextCustomColors[1], 16777215u);
  EXPECT_EQ(values.SavedWindowPos.value[0], 100);
  EXPECT_EQ(values.SavedWindowPos.value[1], 200);
  EXPECT_EQ(values.SavedWindowPos.value[2], 900);
  EXPECT_EQ(values.SavedWindowPos.value[3], 700);
  EXPECT_EQ(values.SavedWindowPos.value[12], 1900);
}

// A WPOS one character short is discarded whole, so every slot, the sum included, stays 0.
TEST_F(SettingsLoad, WindowPositionOfFiftyNineCharactersIsIgnored) {
  MemoryProfile profile(
      "[SETTINGS]\r\nWPOS=00100002000090000700000000000000000000000000000000000000000\r\n");
  Load(profile);
  for (int v : values.SavedWindowPos.value) EXPECT_EQ(v, 0);
}

// When the highlight colour equals the built-in background, the loaded background is moved off it
// by 0x200000.
TEST_F(SettingsLoad, HighlightRuleOnTheBuiltInBackground) {
  env.HighlightColor = BUILTIN_BACKGROUND_COLOR;
  MemoryProfile profile("[USERDEFINED]\r\n");
  Load(profile);
  EXPECT_EQ(values.BackgroundColor, BUILTIN_BACKGROUND_COLOR - 0x200000);
}

// The blanks around the face are trimmed. A face without FT2 gets height 0, while width and weight
// come from the built-in default font and the size stays 195.
TEST_F(SettingsLoad, FaceNameWithoutSizeFields) {
  MemoryProfile profile("[DefaultFont]\r\nFT1=  Courier New  \r\n");
  Load(profile);
  EXPECT_STREQ(values.DefaultFont.faceName, "Courier New");
  EXPECT_EQ(values.DefaultFont.height, 0);
  EXPECT_EQ(values.DefaultFont.width, 8);  // from the built-in font
  EXPECT_EQ(values.DefaultFont.weight, 700);
  EXPECT_EQ(values.DefaultFontSize, 195);
  EXPECT_STREQ(values.SpecialFont.faceName, "Terminal");
  EXPECT_EQ(values.SpecialFont.height, 12);
}

// FileTypes sits in the SpecialFont section here. FT2 fills the font record field by field in
// order, and its tenth field, 150, becomes the point size.
TEST_F(SettingsLoad, FontsFromTheFile) {
  MemoryProfile profile(
      "[SpecialFont]\r\nFileTypes=log,txt\r\nFT1=Lucida Console\r\nFT2=-13;0;400;0;0;3;2;1;49;150;\r\n"
      "[DefaultFont]\r\nFT1=\r\nFT2=-99;\r\n");
  Load(profile);
  EXPECT_STREQ(values.FileTypes, "log,txt");
  EXPECT_STREQ(values.SpecialFont.faceName, "Lucida Console");
  EXPECT_EQ(values.SpecialFont.height, -13);
  EXPECT_EQ(values.SpecialFont.charSet, 0);
  EXPECT_EQ(values.SpecialFontSize, 150);
  // An empty face leaves the record and its size alone, and its "FT2" is not read.
  EXPECT_STREQ(values.DefaultFont.faceName, "Fixedsys");
  EXPECT_EQ(values.DefaultFont.height, 16);
  EXPECT_EQ(values.DefaultFontSize, 195);
}

// The face buffer keeps 31 characters, and the 'L' at index 30 is the last one kept. FT2 is still
// read after the cut.
TEST_F(SettingsLoad, LongFaceNameIsCutToThirtyOneCharacters) {
  std::string face(40, 'F');
  face[30] = 'L';
  MemoryProfile profile("[DefaultFont]\r\nFT1=" + face + "\r\nFT2=-20;\r\n");
  Load(profile);
  EXPECT_EQ(std::string(values.DefaultFont.faceName), face.substr(0, 31));
  EXPECT_EQ(values.DefaultFont.height, -20);
}

// LoadUserDefined rereads only USERDEFINED. It rebuilds the favourites from scratch instead of
// merging them, and takes progid anew.
TEST_F(SettingsLoad, ReloadOfUserDefinedReplacesTheLists) {
  MemoryProfile profile("[USERDEFINED]\r\nFAV01=C:\\a.txt\r\nFAV02=C:\\b.txt\r\n");
  Load(profile);
  MemoryProfile edited("[USERDEFINED]\r\nFAV03=C:\\c.txt\r\nAppF1=\r\nprogid=Mine\r\n");
  LoadUserDefined(edited, values, env);
  EXPECT_STREQ(values.Favorites[0], "C:\\c.txt");
  EXPECT_STREQ(values.Favorites[1], "");
  EXPECT_STREQ(values.AppF1, "calc");  // an empty value keeps the setting
  EXPECT_STREQ(values.ProgramCaption, "Mine");
}

}  // namespace
}  // namespace vorna

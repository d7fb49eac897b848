// Writing the settings back: the whole file at exit, the single writers, the reset values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/memory_profile.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_save.h"

namespace vorna {
namespace {

// The stock fonts here feed ResetSettingsValues: Terminal becomes the special font and Fixedsys
// the default font. The program directory ends in a backslash, and FILES/OPD stores it so.
SettingsEnvironment TestEnvironment() {
  SettingsEnvironment env;
  env.ProgramDirectory = "C:\\Vorna\\";
  env.WindowsDirectory = "C:\\WINDOWS";
  std::strcpy(env.OemFixedFont.faceName, "Terminal");
  env.OemFixedFont.height = 12;
  std::strcpy(env.SystemFixedFont.faceName, "Fixedsys");
  env.SystemFixedFont.height = 16;
  return env;
}

// WPOS holds twelve five-digit fields. Read back, the first four are 100, 200, 900 and 700, and
// their sum, 1900, becomes the thirteenth value.
const char* const kExistingFile =
    "[USERDEFINED]\r\nAppF1=calc\r\nStatusbar=1\r\n"
    "[SETTINGS]\r\nWPOS=001000020000900007000000000000000000000000000000000000000000\r\n";

class SettingsSave : public ::testing::Test {
 protected:
  // The write log is cleared after loading so that the tests see only what the save wrote.
  SettingsSave() : env(TestEnvironment()), profile(kExistingFile) {
    LoadSettings(profile, values, env);
    profile.ClearWrites();
  }

  // The keys come back as "section/key" strings in write order.
  std::vector<std::string> WrittenKeys() const {
    std::vector<std::string> keys;
    for (const auto& write : profile.Writes()) keys.push_back(write.section + "/" + write.key);
    return keys;
  }
  // Only the key name is matched, in any section.
  bool Wrote(const char* key) const {
    for (const auto& write : profile.Writes())
      if (write.key == key) return true;
    return false;
  }

  SettingsEnvironment env;
  MemoryProfile profile;
  SettingsValues values;
};

// A false writable flag suppresses every write, even with a changed window position.
TEST_F(SettingsSave, NothingAtAllWhenNotWritable) {
  values.SavedWindowPos.value[0] = 300;
  SaveSettings(profile, values, false);
  EXPECT_TRUE(profile.Writes().empty());
}

TEST_F(SettingsSave, WholeFileInOrder) {
  values.SavedWindowPos.value[0] = 150;
  std::strcpy(values.DocumentTitle, "a.txt");
  std::strcpy(values.RecentFiles[0], "C:\\a.txt");
  std::strcpy(values.SearchText, "find me");
  std::strcpy(values.SearchHistory[0], "find me");
  SaveSettings(profile, values, true);

  // keys.end() - 19 assumes at least 19 writes; only the order of that tail is fixed here.
  std::vector<std::string> keys = WrittenKeys();
  std::vector<std::string> tail(keys.end() - 19, keys.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "SETTINGS/WPOS", "SETTINGS/CRB", "SETTINGS/CRT", "SETTINGS/FND",
                      "SETTINGS/FND0", "SETTINGS/FND1", "SETTINGS/FND2", "SETTINGS/FND3",
                      "SETTINGS/FND4", "SETTINGS/FND5", "SETTINGS/FND6", "FILES/OPD", "FILES/OPF",
                      "FILES/LF0", "SpecialFont/FileTypes", "SpecialFont/FT1", "SpecialFont/FT2",
                      "DefaultFont/FT1", "DefaultFont/FT2"}))
      << "the user-defined keys come first";
  EXPECT_EQ(keys.front(), "USERDEFINED/AppF1");

  // value[0] = 150 is packed as "00150", and the other fields keep their loaded values.
  EXPECT_EQ(profile.Read("SETTINGS", "WPOS", "", 63),
            "001500020000900007000000000000000000000000000000000000000000");
  // CRB holds the background colour, then its 16 custom colours, each followed by ";". That makes
  // 17 fields, the first two both 13434879.
  EXPECT_EQ(profile.Read("SETTINGS", "CRB", "", 255),
            "13434879;13434879;10514224;12255232;10374663;8421376;5737262;14811135;8380415;"
            "10079436;12382400;16578242;16697540;11403263;5645313;8019741;0;");
  EXPECT_EQ(profile.Read("SETTINGS", "CRT", "", 255),
            "6842368;6842368;16777215;0;0;0;0;0;0;0;0;0;0;0;0;0;0;");
  // Empty history slots are still written, as empty values, so the "<absent>" default is not
  // returned.
  EXPECT_EQ(profile.Read("SETTINGS", "FND1", "<absent>", 127), "");
  EXPECT_EQ(profile.Read("FILES", "OPD", "", 254), "C:\\Vorna\\");
  EXPECT_EQ(profile.Read("SpecialFont", "FileTypes", "", 255), "log,nfo,diz,pad");
  EXPECT_EQ(profile.Read("DefaultFont", "FT1", "", 127), "Fixedsys");
  // FT2 is Fixedsys's height 16, eight zero fields, then the size 195.
  EXPECT_EQ(profile.Read("DefaultFont", "FT2", "", 511), "16;0;0;0;0;0;0;0;0;195;");
}

// An empty title, empty recent list and empty favourites write no OPF, LF or FAV keys at all.
TEST_F(SettingsSave, EmptyDocumentTitleAndEmptyListsAreNotWritten) {
  SaveSettings(profile, values, true);
  EXPECT_FALSE(Wrote("OPF"));
  EXPECT_FALSE(Wrote("LF0"));
  EXPECT_FALSE(Wrote("FAV01"));
}

// WPOS is written whenever any edge changed, even when the sum is unchanged: 110+190 equals
// 100+200. Negative edges are written as 0, and in the "above the read limit" case 30001 is
// written as 00000 while 29500 and 30000 stay.
TEST_F(SettingsSave, WindowPosition) {
  struct {
    const char* name;
    int32_t left, top, right, bottom;
    bool written;
    const char* start;  // the first four fields as written
  } const cases[] = {
      {"unchanged", 100, 200, 900, 700, false, ""},
      {"moved", 140, 240, 940, 740, true, "00140002400094000740"},
      {"changes cancel out in the sum", 110, 190, 900, 700, true, "00110001900090000700"},
      {"maximized", -8, -8, 1032, 776, true, "00000000000103200776"},
      {"above the read limit", 29500, 200, 30000, 30001, true, "29500002003000000000"},
  };
  for (const auto& c : cases) {
    MemoryProfile file(kExistingFile);
    SettingsValues v;
    LoadSettings(file, v, env);
    file.ClearWrites();
    // edge points into v itself, so the check after saving sees edges cleared in memory, not just
    // in the file.
    int32_t* edge = v.SavedWindowPos.value;
    edge[0] = c.left;
    edge[1] = c.top;
    edge[2] = c.right;
    edge[3] = c.bottom;
    SaveSettings(file, v, true);
    bool written = false;
    for (const auto& write : file.Writes()) written |= write.key == "WPOS";
    EXPECT_EQ(written, c.written) << c.name;
    if (!c.written) continue;
    std::string wpos = file.Read("SETTINGS", "WPOS", "", 63);
    // Twelve fields of five digits make the 60 characters.
    EXPECT_EQ(wpos.size(), 60u) << c.name;
    EXPECT_EQ(wpos.substr(0, 20), c.start) << c.name;
    for (int i = 0; i < 4; ++i) EXPECT_GE(edge[i], 0) << c.name;  // cleared in memory too
  }
}

// 29500 is written, yet the load treats it as out of range and reads 0, while 200 in the next
// field survives.
TEST_F(SettingsSave, WindowPositionAboveReadLimitReadsBackAsZero) {
  values.SavedWindowPos.value[0] = 29500;
  SaveSettings(profile, values, true);
  SettingsValues again;
  MemoryProfile file(profile.Text());
  LoadSettings(file, again, env);
  EXPECT_EQ(again.SavedWindowPos.value[0], 0);
  EXPECT_EQ(again.SavedWindowPos.value[1], 200);
}

// With SaveWindowPosition off, WPOS is skipped entirely and the flag itself is stored as "0".
TEST_F(SettingsSave, WindowPositionKeptWhenNotSaved) {
  values.SaveWindowPosition = false;
  values.SavedWindowPos.value[0] = 5;
  SaveSettings(profile, values, true);
  EXPECT_FALSE(Wrote("WPOS"));
  EXPECT_EQ(profile.Read("USERDEFINED", "SaveWindowPosition", "", 1), "0");
}

// The first write brings the stored state up to date, so the second finds nothing changed.
// value[12] ends as 5+200+900+700 = 1805.
TEST_F(SettingsSave, WritingTwiceWritesThePositionOnce) {
  values.SavedWindowPos.value[0] = 5;
  WritePackedNumbers(profile, "WPOS", values.SavedWindowPos);
  WritePackedNumbers(profile, "WPOS", values.SavedWindowPos);
  EXPECT_EQ(profile.Writes().size(), 1u);
  EXPECT_EQ(values.SavedWindowPos.value[12], 5 + 200 + 900 + 700);
}

// The target profile is empty, so the key order reflects WriteUserDefined alone. Only filled slots
// appear: two favourites, and no INS02 because slot 1 was emptied.
TEST_F(SettingsSave, UserDefinedKeyOrderWithFavorites) {
  MemoryProfile file;
  std::strcpy(values.Favorites[0], "C:\\fav1.txt");
  std::strcpy(values.Favorites[1], "C:\\fav2.txt");
  values.InsertStrings[1][0] = 0;
  values.WordWrapSetting = 2;
  values.QuoteChar = '|';
  WriteUserDefined(file, values);
  EXPECT_EQ(file.Keys("USERDEFINED"),
            (std::vector<std::string>{"AppF1", "AppF2", "AppF4", "AppF7F8", "AppF9", "AppF10",
                                      "SaveWindowPosition", "DefaultFileName", "TextFiles",
                                      "MRULists", "indentXML", "ExitOnStartup", "QuoteChar",
                                      "WordBreak", "Statusbar", "FAV01", "FAV02", "INS01",
                                      "INS03", "INS04", "INS05", "INS06", "INS07", "INS08",
                                      "INS09"}));
  EXPECT_EQ(file.Read("USERDEFINED", "WordBreak", "", 3), "2");
  EXPECT_EQ(file.Read("USERDEFINED", "QuoteChar", "", 3), "|");
  EXPECT_EQ(file.Read("USERDEFINED", "ExitOnStartup", "", 3), "0");
}

// Empty slots write nothing and delete nothing, so the old FAV02 and INS04 values stay in the
// file.
TEST_F(SettingsSave, ListKeysBeyondTheListStayInTheFile) {
  MemoryProfile file("[USERDEFINED]\r\nFAV01=C:\\one\r\nFAV02=C:\\two\r\nINS04=mine\r\n");
  std::strcpy(values.Favorites[0], "C:\\new");
  values.Favorites[1][0] = 0;
  for (auto& slot : values.InsertStrings) slot[0] = 0;
  WriteUserDefined(file, values);
  EXPECT_EQ(file.Read("USERDEFINED", "FAV01", "", 258), "C:\\new");
  EXPECT_EQ(file.Read("USERDEFINED", "FAV02", "", 258), "C:\\two");
  EXPECT_EQ(file.Read("USERDEFINED", "INS04", "", 258), "mine");
}

// A nameless record removes FT1 and FT2 but leaves Other. On a missing file it creates nothing.
TEST_F(SettingsSave, FontWriter) {
  // A record without a face name is the built-in stock font: the file then holds no font.
  MemoryProfile file("[DefaultFont]\r\nFT1=Courier New\r\nFT2=-20;0;700;0;0;0;0;0;0;300;\r\nOther=1\r\n");
  FontRecord font;
  WriteFontSetting(file, "DefaultFont", font, 195);
  EXPECT_EQ(file.Keys("DefaultFont"), std::vector<std::string>{"Other"});
  MemoryProfile none;
  WriteFontSetting(none, "DefaultFont", font, 195);
  EXPECT_FALSE(none.Exists());
  EXPECT_EQ(none.Text(), "");

  // faceName is filled with no terminator, yet only 31 characters reach FT1. FT2 puts italic in
  // the fourth field and the size 150 last.
  std::memset(font.faceName, 'A', sizeof font.faceName);  // no terminator at all
  font.height = -13;
  font.italic = 200;
  WriteFontSetting(file, "DefaultFont", font, 150);
  EXPECT_EQ(file.Read("DefaultFont", "FT1", "", 127), std::string(31, 'A'));
  EXPECT_EQ(file.Read("DefaultFont", "FT2", "", 511), "-13;0;0;200;0;0;0;0;0;150;");
}

// Set Default Settings where the stock special font has no face name (as under Wine): the next
// start shows the built-in font, not the one stored before.
TEST_F(SettingsSave, BuiltInFontWithoutFaceNameSurvivesARestart) {
  MemoryProfile file(
      "[SpecialFont]\r\nFT1=Courier New\r\nFT2=-27;0;700;1;0;0;0;0;0;400;\r\n"
      "[DefaultFont]\r\nFT1=Courier New\r\nFT2=-20;0;400;0;0;0;0;0;0;300;\r\n");
  // The copy keeps the test environment except for an OEM font with no face name, height 12 and
  // pitch 49.
  SettingsEnvironment faceless = env;
  faceless.OemFixedFont = FontRecord();
  faceless.OemFixedFont.height = 12;
  faceless.OemFixedFont.pitchAndFamily = 49;
  SettingsValues running;
  LoadSettings(file, running, faceless);
  ASSERT_STREQ(running.SpecialFont.faceName, "Courier New");
  // Reset takes the nameless stock special font from env, and the save then drops the stored
  // Courier New.
  ResetSettingsValues(running, faceless);
  SaveSettings(file, running, true);

  SettingsValues next;
  LoadSettings(file, next, faceless);
  // After reloading, the special font is the stock record (height 12, pitch 49, size 120). The
  // named stock default font was written out and reads back as Fixedsys.
  EXPECT_STREQ(next.SpecialFont.faceName, "");
  EXPECT_EQ(next.SpecialFont.height, 12);
  EXPECT_EQ(next.SpecialFont.weight, 0);
  EXPECT_EQ(next.SpecialFont.pitchAndFamily, 49);
  EXPECT_EQ(next.SpecialFontSize, 120);
  EXPECT_STREQ(next.DefaultFont.faceName, "Fixedsys");  // a stock font with a name is stored
  EXPECT_EQ(next.DefaultFontSize, 195);
}

// WriteIntSetting writes signed decimal text. WriteRecentFiles writes one LF key per filled slot,
// here LF0 and LF1 into FILES. WriteFavorites writes into USERDEFINED.
TEST_F(SettingsSave, SingleWriters) {
  MemoryProfile file;
  WriteIntSetting(file, "USERDEFINED", "Statusbar", 0);
  WriteIntSetting(file, "USERDEFINED", "WordBreak", -5);
  EXPECT_EQ(file.Read("USERDEFINED", "Statusbar", "", 3), "0");
  EXPECT_EQ(file.Read("USERDEFINED", "WordBreak", "", 3), "-5");

  std::strcpy(values.RecentFiles[0], "C:\\r0");
  std::strcpy(values.RecentFiles[1], "C:\\r1");
  WriteRecentFiles(file, values);
  std::strcpy(values.Favorites[0], "C:\\f");
  WriteFavorites(file, values);
  EXPECT_EQ(file.Keys("FILES"), (std::vector<std::string>{"LF0", "LF1"}));
  EXPECT_EQ(file.Read("USERDEFINED", "FAV01", "", 258), "C:\\f");
}

// Each value is cut at its first line break, "two\r\nlines" becomes "two", so no stored text can
// start a new key when the file is parsed again.
TEST_F(SettingsSave, LineBreaksNeverReachTheFile) {
  MemoryProfile file;
  std::strcpy(values.SearchText, "two\r\nlines");
  std::strcpy(values.DocumentTitle, "name\nInjected=1");
  SaveSettings(file, values, true);
  EXPECT_EQ(file.Read("SETTINGS", "FND", "", 127), "two");
  EXPECT_EQ(file.Read("FILES", "OPF", "", 254), "name");
  EXPECT_EQ(MemoryProfile(file.Text()).Read("FILES", "Injected", "<absent>", 255), "<absent>");
}

// These values are set away from their loaded ones so that a lost or misplaced field shows up
// after reloading.
TEST_F(SettingsSave, SavedValuesLoadBackUnchanged) {
  std::strcpy(values.AppF7F8, "C:\\Program Files\\ed\\ed.exe");
  std::strcpy(values.Favorites[0], "C:\\f.txt");
  std::strcpy(values.RecentFiles[0], "C:\\r.txt");
  std::strcpy(values.InsertStrings[2], "custom");
  std::strcpy(values.MRULists, "Log;Cpp");
  std::strcpy(values.SearchText, "needle");
  std::strcpy(values.SearchHistory[0], "needle");
  std::strcpy(values.SearchHistory[1], "hay");
  std::strcpy(values.DefaultFont.faceName, "Courier New");
  values.DefaultFont.height = -15;
  values.DefaultFont.charSet = 204;
  values.DefaultFontSize = 220;
  values.BackgroundColor = 0x123456;
  values.TextCustomColors[9] = 0xABCDEF;
  values.indentXML = 4;
  values.QuoteChar = '#';
  values.WordWrapSetting = 1;
  values.StatusBarSetting = false;
  values.SavedWindowPos.value[2] = 1000;
  SaveSettings(profile, values, true);

  MemoryProfile reread(profile.Text());
  SettingsValues back;
  ASSERT_EQ(LoadSettings(reread, back, env), LoadOutcome::Continue);
  EXPECT_STREQ(back.AppF7F8, values.AppF7F8);
  EXPECT_STREQ(back.Favorites[0], "C:\\f.txt");
  EXPECT_STREQ(back.RecentFiles[0], "C:\\r.txt");
  EXPECT_STREQ(back.InsertStrings[2], "custom");
  EXPECT_STREQ(back.MRULists, "Log;Cpp");
  EXPECT_STREQ(back.SearchText, "needle");
  EXPECT_STREQ(back.SearchHistory[1], "hay");
  EXPECT_STREQ(back.DefaultFont.faceName, "Courier New");
  EXPECT_EQ(back.DefaultFont.height, -15);
  EXPECT_EQ(back.DefaultFont.charSet, 204);
  EXPECT_EQ(back.DefaultFontSize, 220);
  EXPECT_EQ(back.BackgroundColor, 0x123456u);
  EXPECT_EQ(back.TextCustomColors[9], 0xABCDEFu);
  EXPECT_EQ(back.indentXML, 4);
  EXPECT_EQ(back.QuoteChar, '#');
  EXPECT_EQ(back.WordWrapSetting, 1);
  EXPECT_FALSE(back.StatusBarSetting);
  // All thirteen packed values match, the sum in value[12] included.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(back.SavedWindowPos.value[i], values.SavedWindowPos.value[i]);

  EXPECT_EQ(back.SavedWindowPos.value[2], 1000);

  // Saving what was loaded leaves the file as it was.
  MemoryProfile again(profile.Text());
  // Saving the loaded copy into a copy of the saved text reproduces it character for character.
  SaveSettings(again, back, true);
  EXPECT_EQ(again.Text(), profile.Text());
}

// Reset sets both colours, background custom colours 0 to 14 and text custom colours 0 and 1, and
// both fonts from env. Other custom slots keep their values.
TEST(SettingsReset, BuiltInAppearance) {
  SettingsEnvironment env = TestEnvironment();
  SettingsValues values;
  values.BackgroundColor = 1;
  values.TextColor = 2;
  values.BackgroundCustomColors[15] = 77;
  values.TextCustomColors[2] = 88;
  values.SpecialFontSize = 1;
  values.DefaultFont.weight = 900;
  std::strcpy(values.DefaultFont.faceName, "Other");
  ResetSettingsValues(values, env);
  EXPECT_EQ(values.BackgroundColor, 13434879u);
  EXPECT_EQ(values.TextColor, 6842368u);
  EXPECT_EQ(values.BackgroundCustomColors[0], 13434879u);
  EXPECT_EQ(values.BackgroundCustomColors[14], 8019741u);
  EXPECT_EQ(values.BackgroundCustomColors[15], 77u);  // not touched
  EXPECT_EQ(values.TextCustomColors[0], 6842368u);
  EXPECT_EQ(values.TextCustomColors[1], 16777215u);
  EXPECT_EQ(values.TextCustomColors[2], 88u);
  EXPECT_STREQ(values.SpecialFont.faceName, "Terminal");
  EXPECT_STREQ(values.DefaultFont.faceName, "Fixedsys");
  EXPECT_EQ(values.DefaultFont.weight, 0);
  EXPECT_EQ(values.SpecialFontSize, 120);
  EXPECT_EQ(values.DefaultFontSize, 195);

  // When the highlight equals the reset background, the background's blue byte drops by 32.
  env.HighlightColor = 13434879;
  ResetSettingsValues(values, env);
  EXPECT_EQ(values.BackgroundColor, 13434879u - 0x200000u);
}

}  // namespace
}  // namespace vorna

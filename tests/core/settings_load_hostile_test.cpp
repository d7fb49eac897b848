// A damaged or hostile settings file must never crash the program nor make it write a broken
// file back: every value is cut at its limit and the file keeps its lines and keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tests/support/memory_profile.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_save.h"

namespace vorna {
namespace {

// The longest value the program may write under each key (what reading it back would take).
size_t LongestOf(const std::string& key) {
  // Keys with a single fixed limit. Numbered series and the AppF keys are matched by prefix below,
  // and any other key fails the test, so a save that writes an unexpected key is caught.
  static const std::map<std::string, size_t> fixed = {
      {"TextFiles", 255}, {"MRULists", 255},      {"SaveWindowPosition", 1},
      {"DefaultFileName", 63}, {"indentXML", 3},  {"ExitOnStartup", 3},
      {"QuoteChar", 3},   {"WordBreak", 3},       {"Statusbar", 3},
      {"CRB", 255},       {"CRT", 255},           {"WPOS", 60},
      {"OPD", 254},       {"OPF", 254},           {"FileTypes", 255},
      {"FT1", 31},        {"FT2", 511},           {"AltEditor", 259},
      {"SendToProgram1", 259}, {"SendToProgram2", 259}};
  auto found = fixed.find(key);
  if (found != fixed.end()) return found->second;
  // rfind at position 0 only tests whether the key starts with the prefix: "FND" and "FND6" both
  // match "FND".
  if (key.rfind("AppF", 0) == 0) return 259;
  if (key.rfind("FAV", 0) == 0 || key.rfind("INS", 0) == 0 || key.rfind("LF", 0) == 0) return 258;
  if (key.rfind("FND", 0) == 0) return 127;
  ADD_FAILURE() << "unexpected key written: " << key;
  return 0;
}

template <size_t N>
void ExpectTerminated(const char (&text)[N], const char* name) {
  // A fixed array counts as terminated when any of its N bytes is zero. Scanning the array itself,
  // instead of calling strlen, never reads past its end.
  EXPECT_NE(std::memchr(text, 0, N), nullptr) << name;
}

// Checks what the loader must keep whatever the file held: terminated text buffers, non-empty
// insert slots, a non-zero quote character, colours within 24 bits, window-position fields in
// 0..29000 with their sum in the slot after them, and word wrap of 0 or 1.
void ExpectSound(const SettingsValues& v) {
  ExpectTerminated(v.AppF1, "AppF1");
  ExpectTerminated(v.AppF2, "AppF2");
  ExpectTerminated(v.AppF4, "AppF4");
  ExpectTerminated(v.AppF7F8, "AppF7F8");
  ExpectTerminated(v.AppF9, "AppF9");
  ExpectTerminated(v.AppF10, "AppF10");
  ExpectTerminated(v.TextFiles, "TextFiles");
  ExpectTerminated(v.MRULists, "MRULists");
  ExpectTerminated(v.DefaultFileName, "DefaultFileName");
  ExpectTerminated(v.ProgramCaption, "ProgramCaption");
  ExpectTerminated(v.CreditLine1, "CreditLine1");
  ExpectTerminated(v.CreditLine2, "CreditLine2");
  ExpectTerminated(v.SearchText, "SearchText");
  ExpectTerminated(v.OpenDirectory, "OpenDirectory");
  ExpectTerminated(v.DocumentTitle, "DocumentTitle");
  ExpectTerminated(v.FileTypes, "FileTypes");
  ExpectTerminated(v.SpecialFont.faceName, "SpecialFont");
  ExpectTerminated(v.DefaultFont.faceName, "DefaultFont");
  for (const auto& entry : v.Favorites) ExpectTerminated(entry, "Favorites");
  for (const auto& entry : v.RecentFiles) ExpectTerminated(entry, "RecentFiles");
  for (const auto& entry : v.InsertStrings) {
    ExpectTerminated(entry, "InsertStrings");
    EXPECT_NE(entry[0], 0) << "every insert slot has a text";
  }
  for (const auto& entry : v.SearchHistory) ExpectTerminated(entry, "SearchHistory");
  EXPECT_NE(v.QuoteChar, 0);
  EXPECT_LE(v.BackgroundColor, 0xFFFFFFu);
  EXPECT_LE(v.TextColor, 0xFFFFFFu);
  for (uint32_t c : v.BackgroundCustomColors) EXPECT_LE(c, 0xFFFFFFu);
  for (uint32_t c : v.TextCustomColors) EXPECT_LE(c, 0xFFFFFFu);
  int32_t sum = 0;
  for (int i = 0; i < PACKED_FIELD_COUNT; ++i) {
    EXPECT_GE(v.SavedWindowPos.value[i], 0);
    EXPECT_LE(v.SavedWindowPos.value[i], 29000);
    sum += v.SavedWindowPos.value[i];
  }
  // The slot after the PACKED_FIELD_COUNT fields holds their sum; the loader test's 100, 200, 900
  // and 700 with zeros give 1900.
  EXPECT_EQ(v.SavedWindowPos.value[PACKED_FIELD_COUNT], sum);
  EXPECT_TRUE(v.WordWrapSetting == 0 || v.WordWrapSetting == 1);
}

// Every saved value must fit on one line, hold no zero byte and stay within what the loader reads
// back. This keeps a value from splitting into new keys or being cut on the next load.
void ExpectSoundWrites(const MemoryProfile& profile) {
  for (const auto& write : profile.Writes()) {
    EXPECT_EQ(write.value.find_first_of("\r\n"), std::string::npos) << write.key;
    EXPECT_EQ(write.value.find('\0'), std::string::npos) << write.key;
    EXPECT_LE(write.value.size(), LongestOf(write.key)) << write.key;
  }
}

// Loads and saves the file again and again; it must settle within a few rounds and never
// gain keys or sections that the program did not write.
void ExpectSettles(const std::string& file, const SettingsEnvironment& env) {
  std::string text = file;
  std::string previous;
  int rounds = 0;
  // At most five load-and-save rounds are run; the loop ends early once a save reproduces the text
  // it started from.
  for (; rounds < 5 && text != previous; ++rounds) {
    previous = text;
    MemoryProfile profile(text);
    SettingsValues values;
    // When the loader answers Stop the values are not saved, so this round ends without further
    // checks.
    if (LoadSettings(profile, values, env) == LoadOutcome::Stop) return;
    ExpectSound(values);
    SaveSettings(profile, values, true);
    ExpectSoundWrites(profile);
    // The next round starts from the text just written, so a value that changes on each pass keeps
    // the loop going to its fifth round.
    text = profile.Text();
  }
  // After the loop, text still differs from previous only when the file never settled.
  EXPECT_EQ(text, previous) << "the file keeps changing after " << rounds << " rounds";
}

// Supplies the paths and fixed-font face names the loader falls back on; every other environment
// field keeps its default.
SettingsEnvironment TestEnvironment() {
  SettingsEnvironment env;
  env.ProgramDirectory = "C:\\Vorna\\";
  env.WindowsDirectory = "C:\\WINDOWS";
  env.DocumentsDirectory = "C:\\Docs";
  std::strcpy(env.OemFixedFont.faceName, "Terminal");
  std::strcpy(env.SystemFixedFont.faceName, "Fixedsys");
  return env;
}

// Holds the keys the loader or saver may meet, legacy names included, with numbered series at
// several indices. "progid" has no limit in LongestOf, so a test fails if a save ever writes it.
const char* const kAllKeys[] = {
    "AppF1",     "AppF2",    "AppF4",     "AppF7F8",   "AltEditor",  "AppF9",
    "SendToProgram1", "AppF10", "SendToProgram2", "TextFiles", "MRULists", "SaveWindowPosition",
    "DefaultFileName", "indentXML", "QuoteChar", "WordBreak", "Statusbar", "FAV01",
    "FAV02",     "FAV24",    "INS01",     "INS02",     "INS05",      "INS09",
    "progid",    "CRB",      "CRT",       "FND",       "FND0",       "FND6",
    "WPOS",      "OPD",      "OPF",       "LF0",       "LF6",        "FileTypes",
    "FT1",       "FT2"};
// Each key is written under all five sections, so the loader also meets keys in sections where it
// does not look for them.
const char* const kSections[] = {"USERDEFINED", "SETTINGS", "FILES", "SpecialFont",
                                 "DefaultFont"};

// Builds a file with every key of kAllKeys once per section, all with the same value, each line
// ended by CR LF.
std::string EveryKeyWith(const std::string& value) {
  std::string file;
  for (const char* section : kSections) {
    file += "[" + std::string(section) + "]\r\n";
    for (const char* key : kAllKeys) file += std::string(key) + "=" + value + "\r\n";
  }
  return file;
}

TEST(SettingsHostile, HugeValuesAreCutAtTheirLimits) {
  SettingsEnvironment env = TestEnvironment();
  // Each value is 100000 sevens, far beyond every buffer, so each field shows where its cut
  // happens.
  MemoryProfile profile(EveryKeyWith(std::string(100000, '7')));
  SettingsValues values;
  ASSERT_EQ(LoadSettings(profile, values, env), LoadOutcome::Continue);
  ExpectSound(values);
  EXPECT_EQ(std::strlen(values.AppF1), 259u);
  EXPECT_EQ(std::strlen(values.TextFiles), 255u);
  EXPECT_EQ(std::strlen(values.DefaultFileName), 63u);
  // indentXML reads 777 because the value is cut to 3 characters before it is taken as a number.
  EXPECT_EQ(values.indentXML, 777);
  EXPECT_EQ(std::strlen(values.Favorites[0]), 258u);
  EXPECT_EQ(std::strlen(values.SearchText), 127u);
  EXPECT_EQ(std::strlen(values.ProgramCaption), 16u);
  EXPECT_EQ(std::strlen(values.DefaultFont.faceName), 31u);
  EXPECT_EQ(values.SavedWindowPos.value[0], 0);  // 77777 is out of range
  EXPECT_EQ(values.BackgroundColor, BUILTIN_BACKGROUND_COLOR);  // no ";": no field
  SaveSettings(profile, values, true);
  ExpectSoundWrites(profile);
  // Runs the same file through repeated rounds to see that the cut values, once saved, read back
  // unchanged.
  ExpectSettles(EveryKeyWith(std::string(100000, '7')), env);
}

TEST(SettingsHostile, BrokenLinesAndOddValues) {
  // Each file aims at one parser edge. The edges are empty and blank values, bare separators,
  // numbers outside 32 bits, quotes, lone CRs, zero and high bytes, and values that look like
  // headers or key lines. Also covered are keys without '=', a header without ']', text before any
  // section, negative and overlong packed fields, and a lower-case section ahead of the upper-case
  // one.
  const std::string files[] = {
      EveryKeyWith(""),
      EveryKeyWith("   "),
      EveryKeyWith(";;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;"),
      EveryKeyWith("-2147483649;99999999999999999999;-1;abc;;"),
      EveryKeyWith("\"\"\""),
      EveryKeyWith("'\"'\"'"),
      EveryKeyWith("a\rb\rc"),
      EveryKeyWith(std::string("bin\0ary\x01\x02\xff", 10)),
      EveryKeyWith("[USERDEFINED]"),
      EveryKeyWith("=Injected=1"),
      "[USERDEFINED]\r\nAppF1\r\nAppF1=second\r\nFAV01\r\nFAV01=x\r\n[FILES\r\nLF0=y\r\n",
      "no section at all\r\nAppF1=x\r\n\x00\x01\x02",
      "[SETTINGS]\r\nWPOS=-0001-0001-0001-0001-0001-0001-0001-0001-0001-0001-0001-0001\r\n"
      "CRB=-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;\r\n"
      "[DefaultFont]\r\nFT1=x\r\nFT2=-2147483648;2147483647;99999999999;-1;-1;-1;-1;-1;-1;-5;\r\n",
      "[USERDEFINED]\r\nExitOnStartup=2\r\nQuoteChar=\"\r\nindentXML=-99\r\nWordBreak=-1\r\n"
      "progid=;;;;\r\n",
      "[userdefined]\r\n[USERDEFINED]\r\nAppF1=hidden\r\n",
  };
  SettingsEnvironment env = TestEnvironment();
  for (const std::string& file : files) {
    // The first 80 characters are enough to tell these files apart in a failure message.
    SCOPED_TRACE(file.substr(0, 80));
    ExpectSettles(file, env);
  }
}

TEST(SettingsHostile, InjectedLinesStayValues) {
  SettingsEnvironment env = TestEnvironment();
  MemoryProfile profile("[USERDEFINED]\r\nAppF1=calc\r\n");
  SettingsValues values;
  LoadSettings(profile, values, env);
  // Line breaks and a section header are put straight into the buffers after load, to see whether
  // saving can turn them into keys of their own.
  std::strcpy(values.AppF1, "calc\r\n[SETTINGS]\r\nWPOS=1");
  std::strcpy(values.SearchText, "x\nExitOnStartup=1");
  SaveSettings(profile, values, true);
  MemoryProfile reread(profile.Text());
  // AppF1 reads back as only "calc" and ExitOnStartup stays "0", so the text after each line break
  // did not become a key.
  EXPECT_EQ(reread.Read("USERDEFINED", "AppF1", "", 259), "calc");
  EXPECT_EQ(reread.Read("USERDEFINED", "ExitOnStartup", "", 3), "0");
  SettingsValues again;
  EXPECT_EQ(LoadSettings(reread, again, env), LoadOutcome::Continue);
}

// Random files made of known keys, junk lines and random bytes.
TEST(SettingsHostile, RandomFiles) {
  SettingsEnvironment env = TestEnvironment();
  // A fixed seed and a linear congruential step give the same 300 files on every run, so a failure
  // can be repeated. The low 8 bits are dropped because they cycle quickly.
  uint32_t state = 12345;
  auto next = [&state](uint32_t limit) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % limit;
  };
  // The zero byte is appended on its own because a string literal passed as const char* would end
  // there.
  const std::string alphabet = std::string("0123456789;=[]\"' \t\r-+abcXYZ\\:.,") + '\0' +
                               "\x01\x7f\x80\xff";
  for (int round = 0; round < 300; ++round) {
    std::string file;
    int lines = static_cast<int>(next(60));
    for (int line = 0; line < lines; ++line) {
      // One line in six is a section header and one is up to 19 junk characters; the other four
      // are a known key with a value.
      switch (next(6)) {
        case 0:
          file += "[" + std::string(kSections[next(5)]) + "]";
          break;
        case 1: {
          for (uint32_t n = next(20); n > 0; --n) file += alphabet[next(alphabet.size())];
          break;
        }
        default: {
          file += kAllKeys[next(sizeof kAllKeys / sizeof kAllKeys[0])];
          file += "=";
          // One value in four may reach 699 characters, longer than every limit in LongestOf; the
          // rest stay under 70.
          uint32_t length = next(4) == 0 ? next(700) : next(70);
          for (uint32_t n = 0; n < length; ++n) file += alphabet[next(alphabet.size())];
        }
      }
      // A quarter of the lines end with a bare LF instead of CR LF.
      file += next(4) == 0 ? "\n" : "\r\n";
    }
    SCOPED_TRACE(round);
    ExpectSettles(file, env);
    // Stops at the first failing round so one fault does not repeat across hundreds of files.
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace vorna

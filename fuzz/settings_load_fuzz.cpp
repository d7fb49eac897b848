// Start-up's loading of the settings file through the in-memory profile, on any file: every text
// setting stays terminated within its slot, every value written back is one line within its
// limit, and the file settles: loading and saving what was saved changes nothing more.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_save.h"
#include "core/settings/settings_values.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/profile_model.h"

namespace {

using namespace vorna;

template <size_t N>
bool Terminated(const char (&text)[N]) {
  return std::memchr(text, 0, N) != nullptr;
}

void CheckSound(const SettingsValues& v) {
  FUZZ_CHECK(Terminated(v.AppF1) && Terminated(v.AppF2) && Terminated(v.AppF4) &&
             Terminated(v.AppF7F8) && Terminated(v.AppF9) && Terminated(v.AppF10));
  FUZZ_CHECK(Terminated(v.TextFiles) && Terminated(v.MRULists) && Terminated(v.DefaultFileName));
  FUZZ_CHECK(Terminated(v.ProgramCaption) && Terminated(v.CreditLine1) && Terminated(v.CreditLine2));
  FUZZ_CHECK(Terminated(v.SearchText) && Terminated(v.OpenDirectory) && Terminated(v.DocumentTitle));
  FUZZ_CHECK(Terminated(v.FileTypes) && Terminated(v.SpecialFont.faceName) &&
             Terminated(v.DefaultFont.faceName));
  for (const auto& entry : v.Favorites) FUZZ_CHECK(Terminated(entry));
  for (const auto& entry : v.RecentFiles) FUZZ_CHECK(Terminated(entry));
  for (const auto& entry : v.SearchHistory) FUZZ_CHECK(Terminated(entry));
  for (const auto& entry : v.InsertStrings) FUZZ_CHECK(Terminated(entry) && entry[0] != 0);
  FUZZ_CHECK(v.QuoteChar != 0);
  FUZZ_CHECK(v.BackgroundColor <= 0xFFFFFF && v.TextColor <= 0xFFFFFF);
  for (uint32_t c : v.BackgroundCustomColors) FUZZ_CHECK(c <= 0xFFFFFF);
  for (uint32_t c : v.TextCustomColors) FUZZ_CHECK(c <= 0xFFFFFF);
  // Three characters at most; Align XML itself takes a value outside 0..20 as 2.
  FUZZ_CHECK(v.indentXML >= -99 && v.indentXML <= 999);
  FUZZ_CHECK(v.WordWrapSetting == 0 || v.WordWrapSetting == 1);
}

void CheckWrites(const MemoryProfile& profile) {
  for (const auto& write : profile.Writes()) {
    FUZZ_CHECK(write.value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
    FUZZ_CHECK(write.value.size() <= 511);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint8_t flags = input.ConsumeIntegral<uint8_t>();
  SettingsEnvironment env;
  env.OsWin9x = flags & 1;
  env.OsWinME = flags & 2;
  env.OsNT4 = flags & 4;
  env.OsVistaPlus = flags & 8;
  env.SettingsWritable = !(flags & 16);
  env.OpenSource = (flags & 32) ? 1 : 0;
  env.ProgramDirectory = "C:\\Vorna\\";
  env.WindowsDirectory = "C:\\WINDOWS";
  env.DocumentsDirectory = "C:\\Docs";
  env.HighlightColor = 0xCCFFFF;
  std::strcpy(env.OemFixedFont.faceName, "Terminal");
  std::strcpy(env.SystemFixedFont.faceName, "Fixedsys");
  const std::string editor = (flags & 64) ? std::string(300, 'e') : "C:\\Tools\\editor.exe";
  env.FindEditPlusPath = [&](std::string& out) {
    out = editor;
    return (flags & 128) != 0;
  };
  env.FindAppPath = [&](std::string& out, const char* name) {
    out = std::string("C:\\Apps\\") + name;
    return true;
  };
  const std::string file = input.ConsumeRemainingBytesAsString();

  // Rounds of start and exit; from the second the file is one the program wrote. A value cut at
  // its CR when written may come back as a duplicate that the next start drops, so a file may
  // take a few rounds to settle, but it must settle.
  std::string text = file, previous;
  for (int round = 0; round < 6 && text != previous; ++round) {
    previous = text;
    MemoryProfile profile(text);
    SettingsValues values;
    if (LoadSettings(profile, values, env) == LoadOutcome::Stop) return 0;
    CheckSound(values);
    CheckWrites(profile);
    profile.ClearWrites();
    SaveSettings(profile, values, true);
    CheckWrites(profile);
    text = profile.Text();
    FUZZ_CHECK(round < 5);  // settled by the fifth round
  }
  return 0;
}

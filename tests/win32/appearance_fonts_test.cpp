// The two fonts with the main window hosted in this process: a choice cancelled in the font
// dialog changes neither the view nor vorna.ini, and what Set Default Settings shows is what the
// next start shows.
#include <gtest/gtest.h>

#include <windows.h>
#include <dlgs.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "appearance/appearance.h"
#include "resources/resource.h"
#include "settings/settings_state.h"
#include "view/edit_view.h"
#include "view/window_state.h"
#include "support/in_process.h"
#include "support/vorna_driver.h"

using vt::TempFolder;

namespace {

void Command(UINT id) { SendMessageA(MainWindow, WM_COMMAND, id, 0); }

std::string IniValue(const std::string& ini, const char* section, const char* key) {
  char value[600] = "";
  GetPrivateProfileStringA(section, key, "(absent)", value, sizeof value, ini.c_str());
  return value;
}

// The font the edit view shows.
LOGFONTA ViewFont() {
  LOGFONTA font;
  std::memset(&font, 0, sizeof font);
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(EditView, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

// Picks an entry of one of the font dialog's lists as the user does.
void Pick(HWND dialog, int list, int index) {
  HWND combo = GetDlgItem(dialog, list);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// Runs a font command whose dialog gets the first face and the size at `sizeIndex` (from the
// end when negative), then `button`. Returns the point size picked.
int ChooseFont(UINT command, int sizeIndex, int button) {
  int points = 0;
  vt::ScriptRun run = vt::RunWithDialogs([command] { Command(command); }, {[&](HWND dialog) {
                                           Pick(dialog, cmb1, 0);
                                           HWND sizes = GetDlgItem(dialog, cmb3);
                                           int count = static_cast<int>(SendMessageA(sizes, CB_GETCOUNT, 0, 0));
                                           int index = sizeIndex >= 0 ? sizeIndex : count + sizeIndex;
                                           Pick(dialog, cmb3, index);
                                           points = static_cast<int>(
                                               SendMessageA(sizes, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
                                           vt::ClickButton(dialog, button);
                                         }});
  EXPECT_EQ(run.handled, 1);
  EXPECT_EQ(run.strays, 0);
  return points;
}

bool SameFont(const LOGFONTA& a, const LOGFONTA& b) {
  return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         std::strcmp(a.lfFaceName, b.lfFaceName) == 0;
}

std::string FontFields(const LOGFONTA& font, int size) {
  char text[200];
  std::snprintf(text, sizeof text, "%ld;%ld;%ld;%u;%u;%u;%u;%u;%u;%d;", font.lfHeight, font.lfWidth, font.lfWeight,
                font.lfItalic, font.lfCharSet, font.lfOutPrecision, font.lfClipPrecision, font.lfQuality,
                font.lfPitchAndFamily, size);
  return text;
}

}  // namespace

TEST(Fonts, CancelledChoiceReachesNeitherTheViewNorTheFile) {
  TempFolder docs;
  const std::string log = docs.File("a.log");
  vt::WriteBytes(log, "special");
  struct Case {
    UINT command;
    const char* section;
    vorna::FontRecord* record;
    int32_t* size;
    const char* document;  // shown in the font the command sets
  } const cases[] = {
      {IDM_DEFAULTFONT, "DefaultFont", &Settings.DefaultFont, &Settings.DefaultFontSize, ""},
      {IDM_SPECIALFONT, "SpecialFont", &Settings.SpecialFont, &Settings.SpecialFontSize, log.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    vt::InProcessVorna app(c.document);
    app.Pump();
    int points = ChooseFont(c.command, 0, IDOK);
    ASSERT_GT(points, 0);
    EXPECT_EQ(*c.size, points * 20);
    const LOGFONTA chosen = ToLogFont(*c.record);
    const LOGFONTA shown = ViewFont();
    EXPECT_EQ(shown.lfHeight, chosen.lfHeight);

    int cancelled = ChooseFont(c.command, -1, IDCANCEL);
    ASSERT_NE(cancelled, points);  // the dialog showed another size when it was cancelled
    EXPECT_TRUE(SameFont(ToLogFont(*c.record), chosen));
    EXPECT_EQ(*c.size, points * 20);
    EXPECT_TRUE(SameFont(ViewFont(), shown));

    app.Close();
    const std::string ini = app.folder().File("vorna.ini");
    EXPECT_EQ(IniValue(ini, c.section, "FT1"), chosen.lfFaceName);
    EXPECT_EQ(IniValue(ini, c.section, "FT2"), FontFields(chosen, points * 20));
  }
}

TEST(Fonts, SetDefaultSettingsShowsWhatTheNextStartShows) {
  TempFolder docs;
  const std::string log = docs.File("a.log");
  vt::WriteBytes(log, "special");
  auto prepare = [](const TempFolder& folder) {
    vt::WriteBytes(folder.File("vorna.ini"),
                   "[SpecialFont]\r\nFT1=Courier New\r\nFT2=-27;0;700;1;0;0;0;0;0;400;\r\n"
                   "[DefaultFont]\r\nFT1=Courier New\r\nFT2=-20;0;400;0;0;0;0;0;0;300;\r\n");
  };
  vt::InProcessVorna first(log, nullptr, prepare);
  first.Pump();
  ASSERT_STREQ(ViewFont().lfFaceName, "Courier New");
  vt::ScriptRun run =
      vt::RunWithDialogs([] { Command(IDM_DEFAULTS); }, {[](HWND box) { vt::ClickButton(box, IDYES); }});
  EXPECT_EQ(run.handled, 1);
  EXPECT_EQ(run.strays, 0);
  const LOGFONTA afterReset = ViewFont();
  LOGFONTA stock;
  std::memset(&stock, 0, sizeof stock);
  GetObjectA(GetStockObject(OEM_FIXED_FONT), sizeof stock, &stock);
  EXPECT_TRUE(SameFont(afterReset, stock));
  first.Close();

  // The special font on screen at the next start, and the default font in a text file.
  vt::InProcessVorna second(log, first.folder().path().c_str(), nullptr);
  second.Pump();
  EXPECT_TRUE(SameFont(ViewFont(), afterReset)) << ViewFont().lfFaceName << " " << ViewFont().lfHeight;
  EXPECT_EQ(Settings.SpecialFontSize, 120);
  LOGFONTA systemFixed;
  std::memset(&systemFixed, 0, sizeof systemFixed);
  GetObjectA(GetStockObject(SYSTEM_FIXED_FONT), sizeof systemFixed, &systemFixed);
  EXPECT_TRUE(SameFont(ToLogFont(Settings.DefaultFont), systemFixed));
  EXPECT_EQ(Settings.DefaultFontSize, 195);
}

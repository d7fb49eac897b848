// Menu texts that depend on the settings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/settings/menu_labels.h"

namespace vorna {
namespace {

TEST(SettingsMenuLabels, InsertLabels) {
  EXPECT_EQ(InsertMenuLabel("123456789012345678901", 1), "1234567890123456 ...\tCtrl+1");
  EXPECT_EQ(InsertMenuLabel("12345678901234567890", 2), "12345678901234567890\tCtrl+2");
  EXPECT_EQ(InsertMenuLabel("Line\\r\\nBreak", 5), "Line\\r\\nBreak\tCtrl+5");
  EXPECT_EQ(InsertMenuLabel("", 9), "\tCtrl+9");
}

TEST(SettingsMenuLabels, Rotate13Label) {
  EXPECT_EQ(Rotate13Label("Rotate13"), "&Rotate13\tF4");
  EXPECT_EQ(Rotate13Label("ROTATE13"), "&Rotate13\tF4");
  EXPECT_EQ(Rotate13Label("Rotate13 "), "&Rotate13");
  EXPECT_EQ(Rotate13Label("notepad"), "&Rotate13");
  EXPECT_EQ(Rotate13Label(""), "&Rotate13");
}

std::string Shortened(std::string label, size_t maxLength = 32) {
  std::vector<char> buffer(label.begin(), label.end());
  buffer.push_back(0);
  ShortenMenuLabel(buffer.data(), maxLength);
  return buffer.data();
}

TEST(SettingsMenuLabels, ShortenMenuLabel) {
  // 47 characters, backslashes at 2, 8, 13, 23 and 38: cut at the third (position 13).
  const std::string path = "C:\\Progr\\Data\\Something\\DeeperFolder12\\file.txt";
  ASSERT_EQ(path.size(), 47u);
  ASSERT_EQ(path.rfind('\\'), 38u);
  struct {
    std::string label;
    std::string expected;
  } const cases[] = {
      {path, path.substr(0, 13) + "..." + path.substr(38)},
      {"C:\\short\\path.txt", "C:\\short\\path.txt"},
      {std::string(31, 'a'), std::string(31, 'a')},
      // The fourth backslash fits.
      {"C:\\a\\b\\c\\" + std::string(20, 'x') + "\\f.txt",
       "C:\\a\\b\\c..." + std::string("\\f.txt")},
      // No folder fits: the first six characters, then the name.
      {"C:\\" + std::string(30, 'x') + "\\" + std::string(20, 'n'),
       "C:\\xxx...\\" + std::string(20, 'n')},
      // The name alone is too long: the plain cut.
      {"C:\\" + std::string(40, 'n'), "C:\\" + std::string(26, 'n') + "..."},
      // Too long, but not by more than three characters: unchanged.
      {std::string(35, 'n'), std::string(35, 'n')},
      {std::string(36, 'n'), std::string(29, 'n') + "..."},
  };
  for (const auto& c : cases) EXPECT_EQ(Shortened(c.label), c.expected) << c.label;
}

TEST(SettingsMenuLabels, ShortenMenuLabelWhenTheDotsCoverTheLastBackslash) {
  // 32 characters, last backslash at 7, within the dots written from 6: the text after the
  // dots starts at 9.
  std::string label = "C:\\abcd\\" + std::string(24, 'n');
  EXPECT_EQ(Shortened(label), "C:\\abc..." + std::string(23, 'n'));
}

TEST(SettingsMenuLabels, ShortenMenuLabelNeverGrows) {
  for (size_t maxLength = 0; maxLength < 40; ++maxLength) {
    for (const std::string& label :
         {std::string("C:\\abcdefg\\h"), std::string("\\\\\\\\\\\\\\\\\\\\"),
          std::string("C:\\a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\k\\l\\m\\n"), std::string(40, '\\')}) {
      std::string result = Shortened(label, maxLength);
      EXPECT_LE(result.size(), label.size()) << label << " " << maxLength;
    }
  }
}

}  // namespace
}  // namespace vorna

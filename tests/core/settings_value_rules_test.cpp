// The value rules of the settings file: how one key's text becomes in-memory values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/common/highlight.h"
#include "core/settings/value_rules.h"

namespace vorna {
namespace {

using Fields = std::vector<std::string>;

// A field counts only when a ";" ends it, so "5" and the trailing "3" are dropped. max caps the
// field count, and blanks inside a field are kept.
TEST(SettingsRules, TerminatedFieldsNeedTheirSemicolon) {
  struct {
    const char* text;
    size_t max;
    Fields expected;
  } const cases[] = {
      {"", 17, {}},
      {"5", 17, {}},
      {"1;2;3", 17, {"1", "2"}},
      {"1;2;3;", 17, {"1", "2", "3"}},
      {";;7;", 17, {"", "", "7"}},
      {"1;2;3;4;", 2, {"1", "2"}},
      {" 12 ;x;", 17, {" 12 ", "x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitTerminatedFields(c.text, c.max), c.expected) << c.text;
}

class ColorRule : public ::testing::Test {
 protected:
  // Custom slots start at 1000+i, so a slot left untouched is recognisable by its index.
  void SetUp() override {
    for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i) custom[i] = 1000 + static_cast<uint32_t>(i);
  }
  uint32_t color = 4242;
  uint32_t custom[CUSTOM_COLOR_COUNT];
};

// The zero main colour is taken, but a zero in a background custom field leaves the slot as it
// was.
TEST_F(ColorRule, ZeroFieldsOfTheBackgroundLeaveCustomColoursAlone) {
  ApplyColorRule("0;0;", ColorList::Background, color, custom);
  EXPECT_EQ(color, 0u);
  EXPECT_EQ(custom[0], 1000u);
}

// For the text list a zero custom field is taken. Only two fields exist, so custom[1] keeps 1001.
TEST_F(ColorRule, ZeroFieldsOfTheTextAreTaken) {
  ApplyColorRule("0;0;", ColorList::Text, color, custom);
  EXPECT_EQ(color, 0u);
  EXPECT_EQ(custom[0], 0u);
  EXPECT_EQ(custom[1], 1001u);
}

TEST_F(ColorRule, EmptyValueChangesNothing) {
  ApplyColorRule("", ColorList::Text, color, custom);
  ApplyColorRule("77", ColorList::Text, color, custom);  // no ";": no field at all
  EXPECT_EQ(color, 4242u);
  EXPECT_EQ(custom[0], 1000u);
}

// value has fields 1 to 18. For the background, field 1 is the colour and fields 2 to 16 fill
// custom[0..14], so field 16 lands in custom[14]. For the text, field 17 reaches custom[15].
TEST_F(ColorRule, SeventeenthFieldIsReadOnlyForTheText) {
  std::string value = "1;";
  for (int i = 2; i <= 18; ++i) value += std::to_string(i) + ";";  // one field too many
  uint32_t background[CUSTOM_COLOR_COUNT];
  std::memcpy(background, custom, sizeof custom);
  ApplyColorRule(value, ColorList::Background, color, background);
  EXPECT_EQ(background[14], 16u);
  EXPECT_EQ(background[15], 1015u);  // field 17 is not read back
  ApplyColorRule(value, ColorList::Text, color, custom);
  EXPECT_EQ(color, 1u);
  EXPECT_EQ(custom[15], 17u);  // field 18 is beyond the list
}

// Each result stays within 24 bits: -1 and 99999999999 become 0xFFFFFF, while "abc" and 16777216
// become 0.
TEST_F(ColorRule, HostileNumbersStayValidColours) {
  ApplyColorRule("-1;99999999999;abc;16777216;", ColorList::Text, color, custom);
  EXPECT_EQ(color, 0xFFFFFFu);
  EXPECT_EQ(custom[0], 0xFFFFFFu);
  EXPECT_EQ(custom[1], 0u);
  EXPECT_EQ(custom[2], 0u);
}

// Unset custom entries are written as 0, making 17 fields after the colour, each followed by ";".
TEST(SettingsRules, ColourListFormatsSeventeenSignedFields) {
  uint32_t custom[CUSTOM_COLOR_COUNT] = {13434879, 16777215};
  EXPECT_EQ(FormatColorList(6842368, custom),
            "6842368;13434879;16777215;0;0;0;0;0;0;0;0;0;0;0;0;0;0;");
}

// The shift acts only when both colours are equal. 0x200000 is 32 in the byte at bits 16 to 23:
// 204 becomes 172.
TEST(SettingsRules, HighlightRuleMovesTheBlueComponent) {
  EXPECT_EQ(AvoidHighlightColor(13434879, 13434879), 13434879u - 0x200000u);  // blue 204 -> 172
  EXPECT_EQ(AvoidHighlightColor(13434879, 0x00FF00), 13434879u);
  // Blue below 32 would leave the colour range: it moves up instead.
  EXPECT_EQ(AvoidHighlightColor(0x1F00FF, 0x1F00FF), 0x3F00FFu);
  EXPECT_EQ(AvoidHighlightColor(0x000000, 0x000000), 0x200000u);
  EXPECT_EQ(AvoidHighlightColor(0x200000, 0x200000), 0x000000u);
}

// Each value becomes five zero-padded digits, so twelve values make 60 characters.
std::string PackedText(const int (&values)[12]) {
  std::string text;
  char field[16];
  for (int v : values) {
    std::snprintf(field, sizeof field, "%05d", v);
    text += field;
  }
  return text;
}

// value[12] is the sum of the twelve fields (100+200+900+700 = 1900), and asRead keeps the fields
// as parsed. A 59-character text zeroes every value.
TEST(SettingsRules, PackedNumbersNeedSixtyCharacters) {
  const int values[12] = {100, 200, 900, 700, 0, 0, 0, 0, 0, 0, 0, 0};
  std::string text = PackedText(values);
  PackedNumbers numbers;
  ParsePackedNumbers(text, numbers);
  EXPECT_EQ(numbers.value[0], 100);
  EXPECT_EQ(numbers.value[3], 700);
  EXPECT_EQ(numbers.value[12], 1900);
  EXPECT_EQ(numbers.asRead[2], 900);

  ParsePackedNumbers(text.substr(0, 59), numbers);
  for (int v : numbers.value) EXPECT_EQ(v, 0);
}

// 29000 is kept, but 29001 and 30000 read as 0. The sum counts only kept values: 29000+5 = 29005.
TEST(SettingsRules, PackedNumbersOutOfRangeReadAsZero) {
  const int values[12] = {29000, 29001, 30000, 5, 0, 0, 0, 0, 0, 0, 0, 0};
  PackedNumbers numbers;
  ParsePackedNumbers(PackedText(values), numbers);
  EXPECT_EQ(numbers.value[0], 29000);
  EXPECT_EQ(numbers.value[1], 0);
  EXPECT_EQ(numbers.value[2], 0);
  EXPECT_EQ(numbers.value[12], 29005);
}

// Splitting from the right leaves "00003123" as the last field, so it reads 3123. "-0001" reads as
// 0, "  042" as 42 and "12abc" as 12.
TEST(SettingsRules, PackedNumbersSplitFromTheRight) {
  // 63 characters: the last field takes the three extra ones; signs and letters read as atol.
  std::string text = "-0001" "  042" "12abc" + std::string(35, '0') + "00007" + "00003123";
  ASSERT_EQ(text.size(), 63u);
  PackedNumbers numbers;
  ParsePackedNumbers(text, numbers);
  EXPECT_EQ(numbers.value[0], 0);
  EXPECT_EQ(numbers.value[1], 42);
  EXPECT_EQ(numbers.value[2], 12);
  EXPECT_EQ(numbers.value[10], 7);
  EXPECT_EQ(numbers.value[11], 3123);
}

// "0;" reaches only the height. width, quality and the size, which is the tenth field, keep their
// values.
TEST(SettingsRules, FontFieldsReachOnlyAsFarAsTheValue) {
  FontRecord font;
  font.height = -16;
  font.width = 8;
  font.escapement = 900;
  font.underline = 1;
  font.quality = 2;
  int32_t size = 195;
  ApplyFontFields("0;", font, size);
  EXPECT_EQ(font.height, 0);
  EXPECT_EQ(font.width, 8);
  EXPECT_EQ(font.quality, 2);
  EXPECT_EQ(size, 195);

  // The tenth field sets the size, and the eleventh is ignored. charSet keeps only the low byte of
  // 256, which is 0.
  ApplyFontFields("-13;0;700;1;256;3;2;1;49;150;99;", font, size);
  EXPECT_EQ(font.height, -13);
  EXPECT_EQ(font.weight, 700);
  EXPECT_EQ(font.italic, 1);
  EXPECT_EQ(font.charSet, 0);  // the low byte of 256
  EXPECT_EQ(font.pitchAndFamily, 49);
  EXPECT_EQ(size, 150);
  EXPECT_EQ(font.escapement, 900);  // not stored in the file
  EXPECT_EQ(font.underline, 1);
}

// The order is height, width, weight, italic, charSet, out- and clip-precision, quality,
// pitchAndFamily, then the size. Formatting what was parsed gives the same text.
TEST(SettingsRules, FontFieldsRoundTrip) {
  FontRecord font;
  font.height = -19;
  font.width = 0;
  font.weight = 400;
  font.italic = 255;
  font.charSet = 204;
  font.outPrecision = 3;
  font.clipPrecision = 2;
  font.quality = 1;
  font.pitchAndFamily = 49;
  std::string text = FormatFontFields(font, 195);
  EXPECT_EQ(text, "-19;0;400;255;204;3;2;1;49;195;");
  FontRecord back;
  int32_t size = 0;
  ApplyFontFields(text, back, size);
  EXPECT_EQ(FormatFontFields(back, size), text);
}

// The first count slots of a fixed-width char table are copied into strings for comparison.
template <size_t N>
std::vector<std::string> Slots(const char (*slots)[N], size_t count) {
  std::vector<std::string> result;
  for (size_t i = 0; i < count; ++i) result.push_back(slots[i]);
  return result;
}

// Leading blanks are trimmed, and a later entry equal to an earlier one, ignoring case, is
// dropped. Survivors move up, and every remaining slot is emptied, including those that held
// "old".
TEST(SettingsRules, ListRuleIsCompactAndFreeOfDuplicates) {
  char favorites[FAVORITES_COUNT][LIST_PATH_SIZE];
  for (auto& slot : favorites) std::strcpy(slot, "old");
  std::vector<std::string> values(FAVORITES_COUNT);
  values[0] = "C:\\Docs\\a.txt";
  values[1] = "c:\\DOCS\\A.TXT";
  values[4] = " \t D:\\b.txt";
  values[7] = "d:\\B.txt";
  ApplyListRule(values, favorites, FAVORITES_COUNT);
  std::vector<std::string> expected(FAVORITES_COUNT);
  expected[0] = "C:\\Docs\\a.txt";
  expected[1] = "D:\\b.txt";
  EXPECT_EQ(Slots(favorites, FAVORITES_COUNT), expected);
}

// A 1000-character value is cut to LIST_PATH_SIZE-1 characters, and an absent value leaves its
// slot empty.
TEST(SettingsRules, ListRuleCutsLongValuesToTheSlot) {
  char recent[RECENT_FILES_COUNT][LIST_PATH_SIZE];
  std::vector<std::string> values = {std::string(1000, 'x')};
  ApplyListRule(values, recent, RECENT_FILES_COUNT);
  EXPECT_EQ(std::strlen(recent[0]), LIST_PATH_SIZE - 1);
  EXPECT_EQ(recent[1][0], 0);
}

// Slot 5's default holds literal backslash pairs, not control characters: 13 characters.
TEST(SettingsRules, InsertDefaults) {
  EXPECT_EQ(InsertDefault(1), "Insert-String 1");
  EXPECT_EQ(InsertDefault(5), "Line\\r\\nBreak");
  EXPECT_EQ(std::strlen("Line\\r\\nBreak"), 13u);
  EXPECT_EQ(InsertDefault(9), "Insert-String 9");
}

// Each value is trimmed and compared, ignoring case, with the texts taken so far. A duplicate or
// empty value gets its slot's default. So "hello world" gives slot 2 its default, and slot 7
// repeats slot 5's default and gets "Insert-String 7".
TEST(SettingsRules, InsertRuleKeepsSlotsAndReplacesDuplicatesByDefaults) {
  char slots[INSERT_STRINGS_COUNT][INSERT_STRING_SIZE];
  std::vector<std::string> values(INSERT_STRINGS_COUNT);
  values[0] = "Hello World";
  values[1] = "hello world";      // same as slot 1 in other case
  values[2] = "  \tindented";     // leading blanks go
  values[3] = "INSERT-STRING 5";  // not yet a slot's text: taken
  values[4] = "";                 // default of slot 5
  values[5] = "insert-string 1";  // slot 1 holds "Hello World": taken
  values[6] = "line\\r\\nbreak";  // equal to slot 5's default
  ApplyInsertRule(values, slots);
  EXPECT_EQ(Slots(slots, INSERT_STRINGS_COUNT),
            (std::vector<std::string>{"Hello World", "Insert-String 2", "indented",
                                      "INSERT-STRING 5", "Line\\r\\nBreak", "insert-string 1",
                                      "Insert-String 7", "Insert-String 8", "Insert-String 9"}));
}

// Up to three ";" fields: the third keeps any further ";". The caption is cut to 16 characters and
// the author to 32. A missing field keeps its default, while an empty author field ("A;") clears
// it.
TEST(SettingsRules, ProgidFieldsStayInTheirPlaces) {
  struct {
    const char* value;
    const char* caption;
    const char* author;
    const char* contact;
  } const cases[] = {
      {"", "Vorna", "made by the Vorna developers", "free to use and share"},
      {"MyView", "MyView", "made by the Vorna developers", "free to use and share"},
      {"MyView;Someone", "MyView", "Someone", "free to use and share"},
      {"MyView;Someone;example.org", "MyView", "Someone", "example.org"},
      {"A;B;C;D", "A", "B", "C;D"},
      {"A;", "A", "", "free to use and share"},
      {"0123456789abcdefXYZ", "0123456789abcdef", "made by the Vorna developers", "free to use and share"},
      {"0123456789abcdefXYZ;0123456789abcdef0123456789abcdefTOOLONG;x",
       "0123456789abcdef", "0123456789abcdef0123456789abcdef", "x"},
  };
  for (const auto& c : cases) {
    SettingsValues values;
    ApplyProgidRule(c.value, values);
    EXPECT_STREQ(values.ProgramCaption, c.caption) << c.value;
    EXPECT_STREQ(values.CreditLine1, c.author) << c.value;
    EXPECT_STREQ(values.CreditLine2, c.contact) << c.value;
  }
}

// Only the exact lowercase "no_mru" selects the built-in list. An empty value disables the lists,
// and forcedOff disables them whatever the value, while the list text is still set.
TEST(SettingsRules, MRUListsRule) {
  struct {
    const char* value;
    bool forcedOff;
    bool enabled;
    const char* lists;
  } const cases[] = {
      {"no_mru", false, true, "Txt;Htm;Html;Ini"},
      {"", false, false, ""},
      {"Log;Cpp", false, true, "Log;Cpp"},
      {"NO_MRU", false, true, "NO_MRU"},
      {"no_mru", true, false, "Txt;Htm;Html;Ini"},
      {"Log", true, false, "Log"},
  };
  for (const auto& c : cases) {
    SettingsValues values;
    ApplyMRUListsRule(c.value, c.forcedOff, values);
    EXPECT_EQ(values.MRUListsEnabled, c.enabled) << c.value << " " << c.forcedOff;
    EXPECT_STREQ(values.MRULists, c.lists) << c.value;
  }
}

}  // namespace
}  // namespace vorna

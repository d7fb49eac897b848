/*
 * Tests for reading recent-file lists from the Windows registry. MruListNames splits a
 * semicolon-separated list of names. MruEntryId maps a list and entry to a numeric id.
 * ReadMruEntries is driven through FakeRegistry, which records every Open, Read and Close. The
 * tests check both what it returns and the order of those calls: one open, then a close only when
 * the open succeeded.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/documents/system_recent_lists.h"

namespace vorna {
namespace {

using Names = std::vector<std::string>;

// Names are kept in order until the first empty field, so ";Txt" gives none. Each name is cut to
// 64 characters, so a 70-character name keeps 64 and the next name still follows. A field without
// semicolons is one name, and blanks and dots stay inside a name.
TEST(MruListNames, FieldsInOrderUpToAnEmptyOneCutAndCounted) {
  const std::string long70(70, 'x');
  struct Case {
    std::string value;
    Names names;
  } const cases[] = {
      {"Txt;Htm;Html;Ini", {"Txt", "Htm", "Html", "Ini"}},
      {"Txt;Htm;", {"Txt", "Htm"}},
      {"Txt;;Htm", {"Txt"}},
      {";Txt", {}},
      {"", {}},
      {"no_mru", {"no_mru"}},
      {"a b;c.d", {"a b", "c.d"}},
      {long70 + ";Txt", {std::string(64, 'x'), "Txt"}},
      {std::string(64, 'y'), {std::string(64, 'y')}},
  };
  for (const Case& c : cases) EXPECT_EQ(MruListNames(c.value.c_str()), c.names) << c.value;
  EXPECT_EQ(MruListNames(nullptr), Names{});

  // Forty names "e0;" to "e39;" are built, but only the first 32 are expected back; the trailing
  // semicolon adds no empty name.
  std::string many;
  Names first32;
  for (int i = 0; i < 40; ++i) {
    many += "e" + std::to_string(i) + ";";
    if (i < 32) first32.push_back("e" + std::to_string(i));
  }
  EXPECT_EQ(MruListNames(many.c_str()), first32);
}

// Ids run from 50000, 26 per list, so an id is 50000 + 26 × list + entry; for example, list 31,
// entry 25 gives 50000 + 806 + 25 = 50831.
TEST(MruEntryId, TwentySixIdsPerListFrom50000) {
  EXPECT_EQ(MruEntryId(0, 0), 50000u);
  EXPECT_EQ(MruEntryId(0, 25), 50025u);
  EXPECT_EQ(MruEntryId(1, 0), 50026u);
  EXPECT_EQ(MruEntryId(31, 25), 50831u);  // the last one, within 50000 to 50899
}

// Keys of value names to values; a value of "<unreadable>" fails to read (as one that does not
// fit in the buffer would).
class FakeRegistry : public MruRegistry {
 public:
  // Registry key path to that key's value names and values; a key absent from this map makes Open
  // fail.
  std::map<std::string, std::map<std::string, std::string>> keys;
  // Log of every call as "open <key>", "read <name>" or "close", checked for order by the tests.
  std::vector<std::string> calls;
  bool Open(const std::string& key) override {
    calls.push_back("open " + key);
    // A failed open leaves open_ unset, so Read is only valid after an Open that returned true.
    if (!keys.count(key)) return false;
    open_ = &keys[key];
    return true;
  }
  bool Read(const char* valueName, std::string& value) override {
    calls.push_back(std::string("read ") + valueName);
    auto found = open_->find(valueName);
    if (found == open_->end() || found->second == "<unreadable>") return false;
    value = found->second;
    return true;
  }
  void Close() override {
    calls.push_back("close");
    open_ = nullptr;
  }

 private:
  // Values of the key from the last successful Open; cleared by Close.
  std::map<std::string, std::string>* open_ = nullptr;
};

// Full key path expected when ReadMruEntries is given the list name "Txt".
const std::string TXT_KEY =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU\\Txt";

// The order "cabdef" is read letter by letter: c and a give paths, b is empty, d has no value, e
// cannot be read, and f gives a path, so three paths come back in the order c, a, f.
TEST(ReadMruEntries, InMruListOrderSkippingEmptyMissingAndUnreadableValues) {
  FakeRegistry registry;
  registry.keys[TXT_KEY] = {{"MRUList", "cabdef"},   {"a", "C:\\a.txt"},     {"b", ""},
                            {"c", "C:\\dir\\c.txt"}, {"e", "<unreadable>"}, {"f", "D:\\f.txt"}};
  EXPECT_EQ(ReadMruEntries("Txt", registry), (Names{"C:\\dir\\c.txt", "C:\\a.txt", "D:\\f.txt"}));
  EXPECT_EQ(registry.calls.front(), "open " + TXT_KEY);
  EXPECT_EQ(registry.calls.back(), "close");
}

// When the key is missing, the only call is the open, and no close follows a failed open.
TEST(ReadMruEntries, NoEntriesWithoutKeyOrOrder) {
  FakeRegistry registry;
  EXPECT_EQ(ReadMruEntries("Txt", registry), Names{});
  EXPECT_EQ(registry.calls, Names{"open " + TXT_KEY});  // nothing to close

  // With the key open but the MRUList order empty, unreadable or absent, no entries come back, yet
  // the key is still closed.
  for (const char* order : std::vector<const char*>{"", "<unreadable>", nullptr}) {
    registry.keys[TXT_KEY] = {{"a", "C:\\a.txt"}};
    if (order) registry.keys[TXT_KEY]["MRUList"] = order;
    registry.calls.clear();
    EXPECT_EQ(ReadMruEntries("Txt", registry), Names{}) << (order ? order : "(absent)");
    EXPECT_EQ(registry.calls.back(), "close");
  }
}

// The order holds 30 letters, 'a' to 'z' and then '0' to '3'; every letter has a path, but only
// the paths of the first 26 letters are expected.
TEST(ReadMruEntries, OnlyTheFirst26LettersOfTheOrder) {
  FakeRegistry registry;
  std::map<std::string, std::string>& key = registry.keys[TXT_KEY];
  std::string order;
  Names expected;
  for (int i = 0; i < 30; ++i) {
    char letter = static_cast<char>(i < 26 ? 'a' + i : '0' + (i - 26));
    order += letter;
    std::string path = std::string("C:\\") + letter + ".txt";
    key[std::string(1, letter)] = path;
    if (i < 26) expected.push_back(path);
  }
  key["MRUList"] = order;
  EXPECT_EQ(ReadMruEntries("Txt", registry), expected);
}

}  // namespace
}  // namespace vorna

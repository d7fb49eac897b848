// The recent and favourite path lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/settings/path_lists.h"

namespace vorna {
namespace {

// Each test gets a fresh SettingsValues. Recent copies the RecentFiles slots into strings, so a
// whole list can be checked in one comparison.
class PathLists : public ::testing::Test {
 protected:
  std::vector<std::string> Recent() const {
    std::vector<std::string> slots;
    for (const auto& slot : values.RecentFiles) slots.push_back(slot);
    return slots;
  }
  // The path is copied into a writable LIST_PATH_SIZE buffer because AddToPathList may trim it in
  // place. The path must be shorter than that buffer. The defaults target the full recent list.
  int Add(const std::string& path, int count = RECENT_FILES_COUNT, int list = PATH_LIST_RECENT) {
    char buffer[LIST_PATH_SIZE];
    std::strcpy(buffer, path.c_str());
    return AddToPathList(buffer, count, list, values);
  }
  SettingsValues values;
};

TEST_F(PathLists, EightFilesPushTheFirstOut) {
  // Each new path returns 1 and goes first. Only seven slots are kept, so after eight adds f1 has
  // dropped off the end.
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(Add("C:\\f" + std::to_string(i)), 1);
  EXPECT_EQ(Recent(), (std::vector<std::string>{"C:\\f8", "C:\\f7", "C:\\f6", "C:\\f5", "C:\\f4",
                                                "C:\\f3", "C:\\f2"}));
}

// After seven adds the list is f7..f1, with f4 at index 3. A match found regardless of case swaps
// with the first slot: f7 moves to index 3, the rest stay, and the new spelling is stored.
TEST_F(PathLists, KnownPathTradesPlacesWithTheFirst) {
  for (int i = 1; i <= 7; ++i) Add("C:\\f" + std::to_string(i));
  EXPECT_EQ(Add("c:\\F4"), 1);  // slot 3, other case
  EXPECT_EQ(Recent(), (std::vector<std::string>{"c:\\F4", "C:\\f6", "C:\\f5", "C:\\f7", "C:\\f3",
                                                "C:\\f2", "C:\\f1"}));
  // A path already first returns 0, and the stored spelling stays.
  EXPECT_EQ(Add("C:\\F4"), 0);  // already first
  EXPECT_EQ(Recent()[0], "c:\\F4");
}

// A blank-only path, a null pointer, the unknown list id 2 and a count of 0 each return 0 and
// leave the list empty.
TEST_F(PathLists, PathsThatChangeNothing) {
  char blanks[] = "  \t ";
  EXPECT_EQ(AddToPathList(blanks, 7, PATH_LIST_RECENT, values), 0);
  EXPECT_EQ(AddToPathList(nullptr, 7, PATH_LIST_RECENT, values), 0);
  EXPECT_EQ(Add("C:\\x", 7, 2), 0);
  EXPECT_EQ(Add("C:\\x", 0), 0);
  EXPECT_EQ(Recent()[0], "");
}

TEST_F(PathLists, LeadingBlanksRemovedInPlace) {
  char path[LIST_PATH_SIZE] = " \t C:\\doc.txt";
  EXPECT_EQ(AddToPathList(path, FAVORITES_COUNT, PATH_LIST_FAVORITES, values), 1);
  EXPECT_STREQ(path, "C:\\doc.txt");
  EXPECT_STREQ(values.Favorites[0], "C:\\doc.txt");
  // The tab-first path is stored unchanged, tab included.
  char tabbed[LIST_PATH_SIZE] = "\tC:\\tab.txt";  // only a leading blank starts the trimming
  AddToPathList(tabbed, FAVORITES_COUNT, PATH_LIST_FAVORITES, values);
  EXPECT_STREQ(values.Favorites[0], "\tC:\\tab.txt");
}

// A count of 100 is held to the list's length: nine adds leave f9..f3, and Favorites stays
// untouched.
TEST_F(PathLists, CountBeyondTheListIsHeldToIt) {
  for (int i = 1; i <= 9; ++i) Add("C:\\f" + std::to_string(i), 100);
  EXPECT_EQ(Recent()[6], "C:\\f3");
  EXPECT_STREQ(values.Favorites[0], "");
}

}  // namespace
}  // namespace vorna

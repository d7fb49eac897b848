#include <gtest/gtest.h>

#include "core/common/case_fold.h"
#include "tests/core/search_test_support.h"

namespace vorna {
namespace {

TEST(CaseFoldTableTest, ClassesAndPartners) {
  CaseFoldTable western = WesternCaseFoldTable();
  EXPECT_EQ(western.lower['Q'], 'q');
  EXPECT_EQ(western.lower[0xC9], 0xE9);  // E acute
  EXPECT_EQ(western.lower[0xD7], 0xD7);  // multiplication sign has no small form
  EXPECT_EQ(western.lower[0xDF], 0xDF);  // sharp s is small already
  EXPECT_EQ(western.lower[0x9F], 0xFF);  // Y diaeresis
  EXPECT_EQ(western.classSize['e'], 2);
  EXPECT_EQ(western.partner['e'], 'E');
  EXPECT_EQ(western.partner[0xE9], 0xC9);
  EXPECT_EQ(western.classSize['1'], 1);
  EXPECT_EQ(western.partner['1'], '1');

  CaseFoldTable wide = WideClassTable();
  EXPECT_EQ(wide.classSize['x'], 3);
  EXPECT_EQ(wide.classSize['A'], 3);
  EXPECT_EQ(wide.partner['x'], 'x');
  EXPECT_EQ(wide.partner['B'], 'b');

  // Everything folding to one value: a class of all 256 bytes.
  CaseFoldTable flat = MakeCaseFoldTable([](unsigned char) -> unsigned char { return 7; });
  EXPECT_EQ(flat.classSize[200], 256);
}

TEST(CaseFoldTableTest, EqualNoCase) {
  CaseFoldTable western = WesternCaseFoldTable();
  EXPECT_TRUE(EqualNoCase("\xC9t\xC9", "\xE9T\xE9", western));
  EXPECT_TRUE(EqualNoCase("", "", western));
  EXPECT_FALSE(EqualNoCase("abc", "ab", western));
  EXPECT_FALSE(EqualNoCase("ab", "abc", western));
  EXPECT_FALSE(EqualNoCase("abc", "abd", western));
}

}  // namespace
}  // namespace vorna

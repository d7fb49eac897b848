#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/documents/dialog_size.h"

namespace vorna {
namespace {

struct Case {
  const char* name;
  int32_t desktopRight, desktopBottom, mainRight, mainBottom, clientRight, clientBottom,
      windowWidth;
  const char* expected;  // "w x h", or nullptr when the dialog is left alone
};

TEST(ComputeEnlargedDialogSize, ComputedSizesAndGivingUp) {
  const Case cases[] = {
      // Main window well inside the desktop: its size + 16, cut to 3/4 x 2/3 of the desktop.
      {"cut to two thirds high", 1920, 1080, 1200, 800, 600, 400, 616, "1024x720"},
      {"fits at once", 1920, 1200, 800, 600, 500, 300, 516, "816x616"},
      // Main window close to the desktop's size: its size - 16, then cut.
      {"near desktop size", 1280, 1024, 1250, 900, 600, 400, 616, "830x682"},
      {"near desktop, 1024", 1024, 768, 1000, 700, 500, 300, 516, "640x512"},
      {"ends exactly at the dialog's width", 1000, 2000, 900, 500, 748, 300, 764, "748x432"},
      {"would end below the dialog's width", 1000, 2000, 900, 500, 749, 300, 765, nullptr},
      {"shrinks below the dialog on the way", 1920, 1080, 617, 800, 600, 400, 616, nullptr},
      {"main window not 16 wider", 1920, 1080, 616, 800, 600, 400, 616, nullptr},
      {"main window not 16 higher", 1920, 1080, 1200, 800, 600, 784, 616, nullptr},
      {"dialog client zero wide", 1920, 1080, 1200, 800, 0, 400, 616, nullptr},
      {"dialog window zero wide", 1920, 1080, 1200, 800, 600, 400, 0, nullptr},
      {"no desktop size", 0, 0, 1200, 800, 600, 400, 616, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t width = -1, height = -1;
    bool enlarged = ComputeEnlargedDialogSize(c.desktopRight, c.desktopBottom, c.mainRight,
                                              c.mainBottom, c.clientRight, c.clientBottom,
                                              c.windowWidth, &width, &height);
    if (!c.expected) {
      EXPECT_FALSE(enlarged);
      EXPECT_EQ(width, -1);
      EXPECT_EQ(height, -1);
      continue;
    }
    ASSERT_TRUE(enlarged);
    EXPECT_EQ(std::to_string(width) + "x" + std::to_string(height), c.expected);
  }
}

TEST(ComputeEnlargedDialogSize, LargeDesktopDoesNotOverflow) {
  // 3 x and 4 x these sizes are beyond 32 bits.
  const int32_t half = INT32_MAX / 2;
  int32_t width = 0, height = 0;
  ASSERT_TRUE(ComputeEnlargedDialogSize(INT32_MAX, INT32_MAX, half, half, 600, 400, 616, &width,
                                        &height));
  EXPECT_EQ(width, half + 16);
  EXPECT_EQ(height, half + 16);
}

}  // namespace
}  // namespace vorna

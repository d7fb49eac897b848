/*
 * Tests command-line parsing and main-window placement. ParseCommandLine sorts a text into
 * nothing, a file path, or a "WP:" placement of up to four numbers. PlaceMainWindow combines a
 * saved rectangle, an optional placement and the desktop size into a window position and size. The
 * Describe helpers turn both rectangle kinds into strings, so each expectation is a single string
 * comparison. The cases pin the 259-character limit, number clamping, and the tolerances for
 * keeping a saved rectangle, with a fallback to a default rectangle derived from the screen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/app/command_line.h"

namespace vorna {
namespace {

// Edges as "left,top,right,bottom".
std::string Describe(const ScreenRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

// Position and size as "x,y widthxheight".
std::string Describe(const WindowRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// The numbers fill the edges from the bottom backwards: with five numbers the first is dropped.
// Blanks and a plus sign are accepted, a non-numeric part such as "x9" counts as 0, and
// out-of-range numbers clamp to the int32 limits.
TEST(ParseCommandLine, PlacementRequests) {
  struct Case {
    const char* text;
    const char* rect;  // left,top,right,bottom
  } cases[] = {
      {"WP:10:20:810:620", "10,20,810,620"},
      {"WP:10:20", "0,0,10,20"},  // taken from the right: bottom, right, top, left
      {"WP:", "0,0,0,0"},
      {"WP", nullptr},  // not "WP:": a file name
      {"WP:1:2:3:4:5", "2,3,4,5"},
      {"WP:-5: 7:+8:x9", "-5,7,8,0"},
      {"WP:99999999999:-99999999999:1:2", "2147483647,-2147483648,1,2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CommandLineRequest request = ParseCommandLine(c.text);
    // A null rectangle marks a text that must be read as a file name.
    if (!c.rect) {
      EXPECT_EQ(request.kind, CommandLineKind::File);
      continue;
    }
    EXPECT_EQ(request.kind, CommandLineKind::Placement);
    EXPECT_EQ(Describe(request.placement), c.rect);
    EXPECT_STREQ(request.path, "");
  }
}

// Lower case "wp:", a leading blank, quotes and trailing blanks all make the text a file path kept
// byte for byte, with no trimming.
TEST(ParseCommandLine, FilePathsAreKeptAsGiven) {
  for (const char* text : {"wp:1:2:3:4", "C:\\notes.txt", "\"C:\\my notes.txt\"  ", " WP:1:2:3:4"}) {
    SCOPED_TRACE(text);
    CommandLineRequest request = ParseCommandLine(text);
    EXPECT_EQ(request.kind, CommandLineKind::File);
    EXPECT_STREQ(request.path, text);
  }
}

// Empty or null text gives None. 259 characters are accepted, while 260 give None rather than a
// truncated path; placement texts follow the same limit.
TEST(ParseCommandLine, LengthLimits) {
  EXPECT_EQ(ParseCommandLine("").kind, CommandLineKind::None);
  EXPECT_EQ(ParseCommandLine(nullptr).kind, CommandLineKind::None);

  const std::string path259 = "C:\\" + std::string(252, 'a') + ".txt";
  ASSERT_EQ(path259.size(), 259u);
  CommandLineRequest request = ParseCommandLine(path259.c_str());
  EXPECT_EQ(request.kind, CommandLineKind::File);
  EXPECT_EQ(request.path, path259);

  EXPECT_EQ(ParseCommandLine((path259 + "x").c_str()).kind, CommandLineKind::None);
  EXPECT_EQ(ParseCommandLine(std::string(5000, 'a').c_str()).kind, CommandLineKind::None);

  const std::string placement259 = "WP:1:2:3:" + std::string(250, '4');
  ASSERT_EQ(placement259.size(), 259u);
  EXPECT_EQ(ParseCommandLine(placement259.c_str()).kind, CommandLineKind::Placement);
  EXPECT_EQ(ParseCommandLine((placement259 + "4").c_str()).kind, CommandLineKind::None);
}

constexpr int32_t R = 1024, B = 768;  // the desktop used below unless a case says otherwise
// The default rectangle for the 1024x768 desktop.
const char* const DEFAULT_1024 = "172,108 682x494";

ScreenRect Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  ScreenRect r;
  r.left = left;
  r.top = top;
  r.right = right;
  r.bottom = bottom;
  return r;
}

// The full placement gives an 800x600 window from its edges. The two-number placement has a width
// of 10 and a height of 20, too small to use, so it falls back to the default. Without a
// placement, the saved 100,100 to 700,500 gives 600x400.
TEST(PlaceMainWindow, PlacementFromTheCommandLine) {
  const ScreenRect saved = Rect(100, 100, 700, 500);
  CommandLineRequest full = ParseCommandLine("WP:10:20:810:620");
  EXPECT_EQ(Describe(PlaceMainWindow(saved, &full.placement, true, 1920, 1080)), "50,60 800x600");

  CommandLineRequest partial = ParseCommandLine("WP:10:20");
  EXPECT_EQ(Describe(PlaceMainWindow(saved, &partial.placement, true, R, B)), DEFAULT_1024);

  EXPECT_EQ(Describe(PlaceMainWindow(saved, nullptr, true, R, B)), "100,100 600x400");
}

// A saved rectangle is kept when its right edge is at most 20 past the screen, its bottom at most
// 6 past, and both width and height are at least 50. Negative positions are kept; everything else
// gets the default.
TEST(PlaceMainWindow, DesktopRule) {
  struct Case {
    const char* name;
    ScreenRect saved;
    const char* expected;
  } cases[] = {
      {"right edge 20 beyond", Rect(500, 100, R + 20, 500), "500,100 544x400"},
      {"right edge 21 beyond", Rect(500, 100, R + 21, 500), DEFAULT_1024},
      {"bottom 6 beyond", Rect(100, 300, 600, B + 6), "100,300 500x474"},
      {"bottom 7 beyond", Rect(100, 300, 600, B + 7), DEFAULT_1024},
      {"width 50", Rect(0, 0, 50, 400), "0,0 50x400"},
      {"width 49", Rect(0, 0, 49, 400), DEFAULT_1024},
      {"height 49", Rect(0, 0, 400, 49), DEFAULT_1024},
      {"negative width", Rect(600, 0, 100, 400), DEFAULT_1024},
      {"nothing saved", Rect(0, 0, 0, 0), DEFAULT_1024},
      {"negative position kept", Rect(-300, -200, 400, 300), "-300,-200 700x500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(PlaceMainWindow(c.saved, nullptr, true, R, B)), c.expected);
  }
}

// The default width is two thirds of the screen width, truncated: 682, 1280 and 533.
TEST(PlaceMainWindow, DefaultRectangleFollowsTheScreen) {
  const ScreenRect none;
  EXPECT_EQ(Describe(PlaceMainWindow(none, nullptr, true, 1024, 768)), "172,108 682x494");
  EXPECT_EQ(Describe(PlaceMainWindow(none, nullptr, true, 1920, 1080)), "321,160 1280x702");
  EXPECT_EQ(Describe(PlaceMainWindow(none, nullptr, true, 800, 600)), "135,80 533x382");
}

// With no desktop, the position is fixed at 150,200 and the size comes from the saved rectangle or
// the placement. When neither is usable, the size is 640x480.
TEST(PlaceMainWindow, WithoutDesktop) {
  EXPECT_EQ(Describe(PlaceMainWindow(Rect(10, 10, 810, 610), nullptr, false, 0, 0)),
            "150,200 800x600");
  CommandLineRequest request = ParseCommandLine("WP:10:20:810:620");
  EXPECT_EQ(Describe(PlaceMainWindow(Rect(0, 0, 0, 0), &request.placement, false, 0, 0)),
            "150,200 800x600");
  // No usable size at all: a plain window size rather than a zero or wrapped one.
  EXPECT_EQ(Describe(PlaceMainWindow(Rect(0, 0, 0, 0), nullptr, false, 0, 0)), "150,200 640x480");
}

// These are edges whose width or height does not fit in 32 bits, or that lie far off the screen.
// All of them must give the default rectangle instead of a wrapped or huge one.
TEST(PlaceMainWindow, HostileNumbersGiveTheDefaultRectangle) {
  const ScreenRect none;
  for (const char* text : {
           "WP:-2147483648:-2147483648:2147483647:2147483647",
           "WP:2147483647:2147483647:2147483647:2147483647",
           "WP:99999999999:99999999999:99999999999:99999999999",
           "WP:-99999999999:0:0:600",  // wider than 32 bits, right edge on the screen
           "WP:0:-2147483648:600:0",   // higher than 32 bits, bottom edge on the screen
           "WP:-2147483648:-2147483648:0:0",
       }) {
    SCOPED_TRACE(text);
    CommandLineRequest request = ParseCommandLine(text);
    ASSERT_EQ(request.kind, CommandLineKind::Placement);
    EXPECT_EQ(Describe(PlaceMainWindow(none, &request.placement, true, R, B)), DEFAULT_1024);
  }
  EXPECT_EQ(Describe(PlaceMainWindow(Rect(INT32_MIN, 0, 0, 600), nullptr, true, R, B)),
            DEFAULT_1024);
  EXPECT_EQ(Describe(PlaceMainWindow(Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), nullptr,
                                     true, R, B)),
            DEFAULT_1024);
  // The width and height here would both be 2^31, which no int32 holds, so the plain 640x480 size
  // is used.
  WindowRect far = PlaceMainWindow(Rect(INT32_MIN, INT32_MIN, 0, 0), nullptr, false, 0, 0);
  EXPECT_EQ(Describe(far), "150,200 640x480");
}

}  // namespace
}  // namespace vorna

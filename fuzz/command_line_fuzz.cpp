// The command line ("WP:" placement requests and file paths), the main window's placement from
// such a request or the saved rectangle, and the command-line text helpers.
#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/app/command_line.h"
#include "core/common/command_text.h"
#include "core/common/numbers.h"
#include "fuzz/fuzz_check.h"

namespace {

// atol on a platform with a 32-bit long: strtol's reading, clamped to 32 bits.
int32_t ExpectedAtol(const char* text) {
  long long value = std::strtoll(text, nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorna;
  FuzzedDataProvider input(data, size);
  const bool haveDesktop = input.ConsumeBool();
  const int32_t screenRight = input.ConsumeIntegral<int32_t>();
  const int32_t screenBottom = input.ConsumeIntegral<int32_t>();
  ScreenRect saved;
  saved.left = input.ConsumeIntegral<int32_t>();
  saved.top = input.ConsumeIntegral<int32_t>();
  saved.right = input.ConsumeIntegral<int32_t>();
  saved.bottom = input.ConsumeIntegral<int32_t>();
  const std::string line = input.ConsumeRemainingBytesAsString();
  const char* text = line.c_str();  // the command line ends at its first zero byte
  // The length counts up to the first zero byte, the same text that ParseCommandLine is given.
  const size_t length = std::strlen(text);

  // ReadAtol must agree with atol for a 32-bit long on every text. For example, "99999999999"
  // clamps to 2147483647.
  FUZZ_CHECK(ReadAtol(text) == ExpectedAtol(text));

  const CommandLineRequest request = ParseCommandLine(text);
  // An empty line, or one of 260 characters or more, is no request at all. A line of 259
  // characters is still parsed.
  if (length == 0 || length >= 260) {
    FUZZ_CHECK(request.kind == CommandLineKind::None);
  } else if (std::strncmp(text, "WP:", 3) == 0) {
    FUZZ_CHECK(request.kind == CommandLineKind::Placement);
    // The numbers from the right: each one after the last ":" still left.
    std::string rest = text;
    int32_t expected[4] = {};
    // Up to four numbers are read from the right; fields that are absent stay zero. "WP:1:2:3:4"
    // gives bottom 4, right 3, top 2, left 1. "WP:7" gives bottom 7 and zeros elsewhere, because
    // "WP" has no colon left.
    for (int n = 0; n < 4; ++n) {
      size_t colon = rest.rfind(':');
      if (colon == std::string::npos) break;
      expected[n] = ExpectedAtol(rest.c_str() + colon + 1);
      rest.resize(colon);
    }
    FUZZ_CHECK(request.placement.bottom == expected[0]);
    FUZZ_CHECK(request.placement.right == expected[1]);
    FUZZ_CHECK(request.placement.top == expected[2]);
    FUZZ_CHECK(request.placement.left == expected[3]);
  } else {
    FUZZ_CHECK(request.kind == CommandLineKind::File);
    // Any other line is taken whole as the file path, unchanged.
    FUZZ_CHECK(std::strcmp(request.path, text) == 0);
  }

  const ScreenRect* placement =
      request.kind == CommandLineKind::Placement ? &request.placement : nullptr;
  const WindowRect place = PlaceMainWindow(saved, placement, haveDesktop, screenRight, screenBottom);
  const ScreenRect& from = placement ? *placement : saved;
  // A placement request is shifted by 40 in each direction, while the saved rectangle is not. The
  // 64-bit arithmetic keeps extreme coordinates from overflowing.
  const int64_t x = static_cast<int64_t>(from.left) + (placement ? 40 : 0);
  const int64_t y = static_cast<int64_t>(from.top) + (placement ? 40 : 0);
  const int64_t width = static_cast<int64_t>(from.right) - from.left;
  const int64_t height = static_cast<int64_t>(from.bottom) - from.top;
  // A size is usable only when both sides are at least 50 and fit in 32 bits. Left 0 and right 49
  // gives a width of 49, so the fallback size is used.
  const bool sizeUsable = width >= 50 && height >= 50 && width <= INT32_MAX && height <= INT32_MAX;
  if (!haveDesktop) {
    FUZZ_CHECK(place.x == 150 && place.y == 200);
    FUZZ_CHECK(sizeUsable ? place.width == width && place.height == height
                          : place.width == 640 && place.height == 480);
  } else if (sizeUsable && x + width <= static_cast<int64_t>(screenRight) + 20 &&
             y + height <= static_cast<int64_t>(screenBottom) - 14 + 20) {
    // The rectangle is kept when it ends at most 20 past screenRight and 6 past screenBottom. With
    // screenRight 800, x 100 and width 720 reach exactly 820, so the rectangle is kept.
    FUZZ_CHECK(place.x == x && place.y == y && place.width == width && place.height == height);
  } else {
    // Otherwise the window takes two thirds of the screen's width, and two thirds of its height
    // less 18. Screen sizes 900 and 600 give 600 and 382.
    FUZZ_CHECK(place.width == static_cast<int32_t>(2 * static_cast<int64_t>(screenRight) / 3));
    FUZZ_CHECK(place.height == static_cast<int32_t>(2 * static_cast<int64_t>(screenBottom) / 3 - 18));
  }

  // Trimming: leading blanks and tabs, trailing blanks.
  std::string trimmed = text;
  TrimCommandLine(&trimmed[0]);
  std::string expected = text;
  // Trailing tabs survive, because only trailing blanks are stripped. " \tab \t " becomes "ab \t".
  expected.erase(0, expected.find_first_not_of(" \t") == std::string::npos
                        ? expected.size()
                        : expected.find_first_not_of(" \t"));
  while (!expected.empty() && expected.back() == ' ') expected.pop_back();
  FUZZ_CHECK(std::strcmp(trimmed.c_str(), expected.c_str()) == 0);

  const std::string command = BuildDocumentCommandLine("prog", text);
  // An empty line adds nothing, not even quotes.
  FUZZ_CHECK(command == (length ? "prog \"" + std::string(text) + "\"" : std::string("prog")));
  return 0;
}

/*
 * Checks ReadAtol against a table: skip leading whitespace, take one optional sign and the digits
 * after it, stop at the first other byte, give 0 when no digit follows, and clamp anything past 32
 * bits to INT32_MAX or INT32_MIN.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/common/numbers.h"

namespace vorna {
namespace {

TEST(ReadAtol, ReadsLikeAtolWithA32BitClamp) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"123", 123},
      {"  -42x", -42},
      {"+7", 7},
      {"\t\n\r\v\f 5", 5},
      {"12 34", 12},
      {"007", 7},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"- 5", 0},
      {"+-5", 0},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-2147483649", INT32_MIN},
      {"99999999999999999999999999999", INT32_MAX},
      {"-99999999999999999999999999999", INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAtol(c.text), c.value) << '"' << c.text << '"';
  // A null text reads as 0.
  EXPECT_EQ(ReadAtol(nullptr), 0);
}

}  // namespace
}  // namespace vorna

/*
 * Parses a decimal number like atol, adding up in 64 bits and saturating at the 32-bit bounds.
 */
#include "core/common/numbers.h"

namespace vorna {

int32_t ReadAtol(const char* text) {
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = (*p == '-');
    ++p;
  }
  int64_t value = 0;
  // The negative bound is one larger, so "-2147483648" yields INT32_MIN exactly.
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  while (*p >= '0' && *p <= '9') {
    value = value * 10 + (*p - '0');
    if (value > limit) value = limit;  // clamp, and keep consuming digits
    ++p;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace vorna

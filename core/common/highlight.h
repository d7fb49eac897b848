#pragma once
#include <cstdint>

namespace vorna {

// A background colour equal to the system's highlight colour is moved away from it by 32 in its
// blue component: lowered, or raised when lowering would leave the valid range (blue below 32).
uint32_t AvoidHighlightColor(uint32_t background, uint32_t highlight);

}  // namespace vorna

#pragma once
#include <cstddef>

namespace vorna {

// Bytes of the one-line buffers of the text tools: at most 511 characters and a terminator for
// the link search after percent-hex decoding; the longest line the Base64 text conversion decodes
// is LINE_BUFFER_SIZE characters.
constexpr size_t LINE_BUFFER_SIZE = 512;

}  // namespace vorna

// Percent-hex decoding in place against the steps as written (collapse every "%25" from the start
// again after each removal, then decode), in a buffer of exactly length + 1 bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/tools/hex_decode.h"
#include "core/tools/line_buffer.h"
#include "fuzz/fuzz_check.h"
#include "tests/core/hex_decode_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorna;
  // The edit view's text holds no zero bytes.
  std::string text(reinterpret_cast<const char*>(data), size);
  for (char& c : text) {
    if (c == 0) c = '%';
  }
  std::unique_ptr<char[]> buffer(new char[size + 1]);
  std::memcpy(buffer.get(), text.data(), size);
  buffer[size] = '#';
  const size_t length = PercentDecode(buffer.get(), size);
  FUZZ_CHECK(length <= size);
  FUZZ_CHECK(buffer[length] == 0);
  const std::string decoded(buffer.get(), length);
  FUZZ_CHECK(decoded == LiteralPercentDecode(text));

  // The link search that follows on each decoded line.
  const int32_t link = FindHttpLink(decoded.data(), decoded.size());
  const size_t looked = decoded.size() < LINE_BUFFER_SIZE - 1 ? decoded.size() : LINE_BUFFER_SIZE - 1;
  int32_t expected = -1;
  if (looked >= 4) {
    for (size_t at = 3; at + 4 <= looked && expected < 0; ++at) {
      if (decoded.compare(at, 4, "http") == 0) expected = static_cast<int32_t>(at);
    }
  }
  FUZZ_CHECK(link == expected);
  return 0;
}

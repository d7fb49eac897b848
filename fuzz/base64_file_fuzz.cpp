// Base64 to file and the block decoder under it, against the character-by-character decoding of
// one block, in output buffers of exactly the documented capacity.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/tools/base64.h"
#include "fuzz/fuzz_check.h"
#include "tests/core/base64_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorna;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The reference reads a zero-terminated text; a zero byte stops a block like its end.
  const LiteralBlock expected = LiteralDecodeBlock(text.c_str());

  std::unique_ptr<char[]> source(new char[size ? size : 1]);
  if (size) std::memcpy(source.get(), data, size);
  const size_t capacity = Base64BlockCapacity(size);
  FUZZ_CHECK(capacity <= size + 1);
  std::unique_ptr<char[]> output(new char[capacity]);

  size_t consumed = 0, produced = 0;
  bool discard = false;
  FUZZ_CHECK(DecodeBase64Block(source.get(), size, output.get(), &consumed, &produced, &discard) == 1);
  FUZZ_CHECK(produced < capacity);
  FUZZ_CHECK(output[produced] == 0);
  FUZZ_CHECK(std::string(output.get(), produced) == expected.bytes);
  FUZZ_CHECK(consumed == expected.consumed);
  FUZZ_CHECK(discard == expected.discard);

  std::unique_ptr<char[]> file(new char[capacity]);
  const size_t bytes = DecodeBase64FileBytes(source.get(), size, file.get());
  FUZZ_CHECK(bytes < capacity);
  FUZZ_CHECK(file[bytes] == 0);
  FUZZ_CHECK(std::string(file.get(), bytes) == expected.bytes);
  FUZZ_CHECK(std::memcmp(source.get(), data, size) == 0);
  return 0;
}

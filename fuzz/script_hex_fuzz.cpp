// Script-hex decoding in place against the steps as written, in a buffer of exactly length + 1
// bytes; ROT13 undone by itself.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/tools/hex_decode.h"
#include "fuzz/fuzz_check.h"
#include "tests/core/hex_decode_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorna;
  std::string text(reinterpret_cast<const char*>(data), size);
  for (char& c : text) {
    if (c == 0) c = '\\';  // the edit view's text holds no zero bytes
  }
  std::unique_ptr<char[]> buffer(new char[size + 1]);
  std::memcpy(buffer.get(), text.data(), size);
  buffer[size] = '#';
  const size_t length = ScriptHexDecode(buffer.get(), size);
  FUZZ_CHECK(length <= size);
  FUZZ_CHECK(buffer[length] == 0);
  FUZZ_CHECK(std::string(buffer.get(), length) == LiteralScriptHexDecode(text));

  std::memcpy(buffer.get(), text.data(), size);
  Rot13Text(buffer.get(), size);
  for (size_t i = 0; i < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    FUZZ_CHECK(letter ? buffer[i] != text[i] : buffer[i] == text[i]);
  }
  Rot13Text(buffer.get(), size);
  FUZZ_CHECK(std::memcmp(buffer.get(), text.data(), size) == 0);
  return 0;
}

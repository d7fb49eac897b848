// Base64 to text (mail sources) against the step-by-step conversion, in an output buffer of
// exactly length + 1 bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/common/case_fold.h"
#include "core/tools/base64.h"
#include "fuzz/fuzz_check.h"
#include "tests/core/base64_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorna;
  static const CaseFoldTable fold = WesternCaseFoldTable();
  std::string text(reinterpret_cast<const char*>(data), size);
  for (char& c : text) {
    if (c == 0) c = '\n';  // the edit view's text holds no zero bytes
  }
  std::unique_ptr<char[]> output(new char[size + 1]);
  const size_t length = DecodeBase64Text(text.data(), size, output.get(), fold);
  FUZZ_CHECK(length <= size);
  FUZZ_CHECK(output[length] == 0);
  const std::string decoded(output.get(), length);
  FUZZ_CHECK(decoded.find('\0') == std::string::npos);
  FUZZ_CHECK(decoded == LiteralDecodeText(text, fold));
  return 0;
}

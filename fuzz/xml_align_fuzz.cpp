// Align XML against the three passes character by character. The first byte picks indentXML
// (also values outside 0..20, which fall back to 2); both buffers start small and must grow.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/common/buffer_growth.h"
#include "core/tools/xml_align.h"
#include "fuzz/fuzz_check.h"
#include "tests/core/xml_align_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorna;
  if (size < 1) return 0;
  int32_t indent = static_cast<int32_t>(data[0] % 28) - 3;
  std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  for (char& c : input) {
    if (c == 0) c = '<';  // the edit view's text holds no zero bytes
  }
  int32_t expectedIndent = indent;
  const std::string expected = LiteralFormatXml(input, expectedIndent);

  GrowBuffer text, work;
  FUZZ_CHECK(CreateGrowBuffer(text, static_cast<int32_t>(input.size()) + 1) == 1);
  FUZZ_CHECK(CreateGrowBuffer(work, 16) == 1);
  std::memcpy(text.data, input.c_str(), input.size() + 1);
  size_t length = 0;
  FUZZ_CHECK(FormatXml(text, input.size(), work, indent, &length) == XML_ALIGN_DONE);
  FUZZ_CHECK(indent == expectedIndent);
  FUZZ_CHECK(length < static_cast<size_t>(work.capacity));
  FUZZ_CHECK(work.data[length] == 0);
  FUZZ_CHECK(std::string(work.data, length) == expected);
  ReleaseGrowBuffer(text);
  ReleaseGrowBuffer(work);
  return 0;
}

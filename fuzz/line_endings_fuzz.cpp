// Both line-ending conversions against the byte-by-byte references, over buffers of exactly the
// documented sizes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/documents/line_endings.h"
#include "fuzz/fuzz_check.h"
#include "tests/core/line_endings_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorna;
  const std::string input(reinterpret_cast<const char*>(data), size);

  // Load side: file bytes to CR LF text.
  std::unique_ptr<char[]> source(new char[size ? size : 1]);
  if (size) std::memcpy(source.get(), data, size);
  const size_t bound = CrLfConvertedBound(source.get(), size);
  FUZZ_CHECK(bound >= size && bound <= 2 * size);
  std::unique_ptr<char[]> destination(new char[bound + 1]);
  bool linuxFlag = size % 2 == 1, nulFlag = true;  // linuxFlag is never cleared, nulFlag always
  const bool linuxBefore = linuxFlag;
  const size_t got = ConvertToCrLf(destination.get(), source.get(), size, &linuxFlag, &nulFlag);

  std::string expected, referenceSource = input;
  bool referenceLinux = linuxBefore, referenceNul = true;
  ReferenceToCrLf(expected, referenceSource, &referenceLinux, &referenceNul);
  FUZZ_CHECK(got <= bound);
  FUZZ_CHECK(destination[got] == 0);
  FUZZ_CHECK(std::string(destination.get(), got) == expected);
  FUZZ_CHECK(std::string(source.get(), size) == referenceSource);
  FUZZ_CHECK(linuxFlag == referenceLinux);
  FUZZ_CHECK(nulFlag == referenceNul);

  // Save side: the editor's text (no NUL inside, a terminator after it) to LF line ends.
  std::string text = input;
  for (char& c : text) {
    if (c == 0) c = '\r';
  }
  std::unique_ptr<char[]> saveSource(new char[size + 1]);
  std::memcpy(saveSource.get(), text.c_str(), size + 1);
  std::unique_ptr<char[]> saved(new char[size ? size : 1]);
  const size_t written = ConvertToLf(saved.get(), saveSource.get(), size);
  FUZZ_CHECK(written <= size);
  FUZZ_CHECK(std::string(saved.get(), written) == ReferenceToLf(text));
  return 0;
}

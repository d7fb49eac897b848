// The line tools: Insert Line breaks against the walk that measures the whole piece after every
// character (in a font and width the input picks), Remove Line breaks step by step, and Remove
// Quote characters against the rule read line by line.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/common/buffer_growth.h"
#include "core/tools/line_breaks.h"
#include "core/tools/quote_chars.h"
#include "fuzz/fuzz_check.h"
#include "tests/core/line_breaks_test_support.h"

namespace {

using vorna::Font;

// The font's extents through the first one beyond the limit; with `fillAll` all of them, without
// it the entries that were not asked for hold garbage.
size_t Measure(const Font& font, bool fillAll, const char* text, size_t count, int32_t limit,
               int32_t* extents) {
  FUZZ_CHECK(count > 0 && count <= vorna::LINE_PIECE_LIMIT);
  return vorna::MeasureExtents(font, fillAll, text, count, limit, extents);
}

// A line starting with the quote character loses its run of quote characters and blanks, up to
// a blank that follows a blank.
std::string ExpectedUnquote(const std::string& text, char quoteChar) {
  std::string out;
  size_t read = 0;
  while (read < text.size()) {
    size_t lf = text.find('\n', read);
    std::string line = text.substr(read, lf == std::string::npos ? std::string::npos : lf + 1 - read);
    read += line.size();
    size_t k = 0;
    if (!line.empty() && line[0] == quoteChar) {
      while (k < line.size() && line[k] != '\n' && (line[k] == quoteChar || line[k] == ' ')) {
        if (line[k] == ' ' && k > 0 && line[k - 1] == ' ') break;
        ++k;
      }
    }
    out += line.substr(k);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorna;
  FuzzedDataProvider input(data, size);
  const uint8_t shape = input.ConsumeIntegral<uint8_t>();
  const int32_t limitChoices[] = {-5, 0, 1, 7, 8, 20, 80, 200, 1000, 5000, 1000000};
  const int32_t widthLimit = limitChoices[input.ConsumeIntegral<uint8_t>() % 11];
  const uint8_t widthSeed = input.ConsumeIntegral<uint8_t>();
  const char quoteChar = static_cast<char>(input.ConsumeIntegralInRange<uint8_t>(1, 255));
  std::string text = input.ConsumeRemainingBytesAsString();
  for (char& c : text) {
    if (c == 0) c = '\r';  // the edit view's text holds no zero bytes
  }

  // Insert Line breaks. Widths 1 to 12 (all 1 when the shape says so); some fonts kern "Wi" and
  // " x" closer.
  Font font = Font::Fixed(1);
  if (shape & 1) {
    for (int b = 0; b < 256; ++b) font.widths[b] = 1 + (b * 7 + widthSeed) % 12;
  }
  if (shape & 2) {
    const int32_t shift = -static_cast<int32_t>(widthSeed % 15);
    font.pair = [shift](char a, char b) {
      return (a == 'W' && b == 'i') || (a == ' ' && b == 'x') ? shift : 0;
    };
  }
  const bool fillAll = (shape & 4) != 0;
  GrowBuffer output;
  if (shape & 8) FUZZ_CHECK(CreateGrowBuffer(output, 1) == 1);
  size_t length = 0;
  FUZZ_CHECK(InsertLineBreaks(
      text.data(), text.size(), widthLimit,
      [&](const char* piece, size_t count, int32_t limit, int32_t* extents) {
        return Measure(font, fillAll, piece, count, limit, extents);
      },
      output, &length));
  FUZZ_CHECK(length < static_cast<size_t>(output.capacity));
  FUZZ_CHECK(output.data[length] == 0);
  FUZZ_CHECK(std::string(output.data, length) == LiteralInsert(text, font, widthLimit));
  ReleaseGrowBuffer(output);

  // Remove Line breaks in place, in a buffer of exactly length + 3 bytes.
  std::unique_ptr<char[]> buffer(new char[text.size() + 3]);
  std::memcpy(buffer.get(), text.data(), text.size());
  const size_t joined = RemoveLineBreaks(buffer.get(), text.size());
  FUZZ_CHECK(joined <= text.size() + 2);
  if (!text.empty()) FUZZ_CHECK(buffer[joined] == 0);
  FUZZ_CHECK(std::string(buffer.get(), joined) == LiteralRemove(text));

  // Remove Quote characters, into a buffer of exactly length + 1 bytes.
  std::unique_ptr<char[]> unquoted(new char[text.size() + 1]);
  const size_t kept = RemoveQuoteChars(text.data(), text.size(), quoteChar, unquoted.get());
  FUZZ_CHECK(kept <= text.size());
  FUZZ_CHECK(unquoted[kept] == 0);
  FUZZ_CHECK(std::string(unquoted.get(), kept) == ExpectedUnquote(text, quoteChar));
  return 0;
}

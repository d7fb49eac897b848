// Encoding detection and the conversions between code page 1252, UTF-8 and UTF-16 on ordinary
// text with a letter beyond ASCII in about every fortieth byte, next to a memcpy of the same size.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/documents/code_page_text.h"
#include "core/documents/text_encoding.h"
#include "tests/core/code_page_1252.h"

namespace {

// Ordinary text in code page 1252: three of the printable characters become letters beyond ASCII
// (about one byte in forty).
std::string LatinText(size_t size) {
  // The fixed seed inside OrdinaryText gives the same text for the same size on every call, with
  // CR LF line ends as code page 1252 files usually have.
  std::string text = bench::OrdinaryText(size, "\r\n");
  for (char& c : text) {
    // About 84 in 100 generated characters are one of the 94 printable ones, so these three cover
    // roughly 0.84 × 3 / 94 ≈ 2.7% of the bytes, one in about 37; each becomes a byte at or above
    // 0x80.
    if (c == '{') c = '\xE9';
    if (c == '}') c = '\xE0';
    if (c == '~') c = '\xFC';
  }
  return text;
}

// The function-local static builds the code page once, on first use, and every benchmark then
// shares it, so building it never falls inside a timed loop.
const vorna::SingleByteCodePage& Page() {
  static const vorna::SingleByteCodePage page = vorna::CodePage1252();
  return page;
}

// The string is first sized to EncodedBound, then shrunk to the byte count EncodeFromCodePage
// reports, so the bound has to cover the longest output for the text.
std::string Encoded(const std::string& text, vorna::TextEncoding encoding) {
  std::string out(vorna::EncodedBound(text.size(), encoding), '\0');
  out.resize(vorna::EncodeFromCodePage(text.data(), text.size(), encoding, Page(), &out[0]));
  return out;
}

// DetectEncoding sees CR LF text with high bytes that are not UTF-8. Its answer is only kept
// alive, never checked.
void BM_DetectAnsi(benchmark::State& state) {
  const std::string text = LatinText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(vorna::DetectEncoding(text.data(), text.size()));
  bench::ReportBytes(state, text.size());
}

// Each byte at 0x80 or above becomes 'e', so the same text turns pure 7-bit while its size and
// line layout stay unchanged.
void BM_DetectAscii(benchmark::State& state) {
  std::string text = LatinText(static_cast<size_t>(state.range(0)));
  for (char& c : text)
    if (static_cast<unsigned char>(c) >= 0x80) c = 'e';
  for (auto _ : state) benchmark::DoNotOptimize(vorna::DetectEncoding(text.data(), text.size()));
  bench::ReportBytes(state, text.size());
}

// Each high byte grows to two in UTF-8, so the detected buffer is longer than range(0); the byte
// count reported is the encoded size.
void BM_DetectUtf8(benchmark::State& state) {
  const std::string utf8 = Encoded(LatinText(static_cast<size_t>(state.range(0))), vorna::TextEncoding::Utf8);
  for (auto _ : state) benchmark::DoNotOptimize(vorna::DetectEncoding(utf8.data(), utf8.size()));
  bench::ReportBytes(state, utf8.size());
}

// The encoded file is built once, outside the timing. Throughput counts the encoded input, so the
// UTF-16 run reports about twice the bytes of the UTF-8 run for the same range.
void RunDecode(benchmark::State& state, vorna::TextEncoding encoding) {
  const std::string file = Encoded(LatinText(static_cast<size_t>(state.range(0))), encoding);
  std::vector<char> out(file.size() + 1);
  for (auto _ : state) {
    vorna::DecodedText d = vorna::DecodeToCodePage(file.data(), file.size(), encoding, Page(), out.data());
    benchmark::DoNotOptimize(d.length);
    benchmark::ClobberMemory();
  }
  bench::ReportBytes(state, file.size());
}

// Unlike RunDecode, this counts the code-page input, so encode and decode figures at one range
// rest on different byte counts.
void RunEncode(benchmark::State& state, vorna::TextEncoding encoding) {
  const std::string text = LatinText(static_cast<size_t>(state.range(0)));
  std::vector<char> out(vorna::EncodedBound(text.size(), encoding));
  for (auto _ : state) {
    size_t n = vorna::EncodeFromCodePage(text.data(), text.size(), encoding, Page(), out.data());
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  bench::ReportBytes(state, text.size());
}

void BM_DecodeUtf8(benchmark::State& state) { RunDecode(state, vorna::TextEncoding::Utf8); }
void BM_DecodeUtf16(benchmark::State& state) { RunDecode(state, vorna::TextEncoding::Utf16Le); }
void BM_EncodeUtf8(benchmark::State& state) { RunEncode(state, vorna::TextEncoding::Utf8); }
void BM_EncodeUtf16(benchmark::State& state) { RunEncode(state, vorna::TextEncoding::Utf16Le); }

void BM_Utf8ToUtf16(benchmark::State& state) {
  const std::string utf8 = Encoded(LatinText(static_cast<size_t>(state.range(0))), vorna::TextEncoding::Utf8);
  // A UTF-8 byte never yields more than one UTF-16 unit, so one unit per input byte always
  // suffices.
  std::vector<char16_t> units(utf8.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(vorna::Utf8ToUtf16(utf8.data(), utf8.size(), units.data()));
    benchmark::ClobberMemory();
  }
  bench::ReportBytes(state, utf8.size());
}

// The UTF-16 input is made once by Utf8ToUtf16 and trimmed to the units it returned. The output
// allows three bytes per unit, the most a single UTF-16 unit takes in UTF-8.
void BM_Utf16ToUtf8(benchmark::State& state) {
  const std::string utf8 = Encoded(LatinText(static_cast<size_t>(state.range(0))), vorna::TextEncoding::Utf8);
  std::vector<char16_t> units(utf8.size());
  units.resize(vorna::Utf8ToUtf16(utf8.data(), utf8.size(), units.data()));
  std::vector<char> out(units.size() * 3);
  for (auto _ : state) {
    benchmark::DoNotOptimize(vorna::Utf16ToUtf8(units.data(), units.size(), out.data()));
    benchmark::ClobberMemory();
  }
  bench::ReportBytes(state, utf8.size());
}

// The copy is of the code-page text of range(0) bytes, not of any encoded form.
void BM_Memcpy(benchmark::State& state) { bench::RunMemcpy(state, LatinText(static_cast<size_t>(state.range(0)))); }

}  // namespace

// Each benchmark runs at 1 MiB (1 << 20) and at 64 MiB (64 << 20).
BENCHMARK(BM_DetectAscii)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DetectAnsi)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DetectUtf8)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeUtf8)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeUtf16)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeUtf8)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeUtf16)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Utf8ToUtf16)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Utf16ToUtf8)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);

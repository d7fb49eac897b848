// Throughput of the whole-text tools on generated text of 1 MB and 64 MB, beside a memcpy of the
// same size (BM_Memcpy). Each benchmark reports bytes/s of its input; bench/compare_tools.sh
// turns them into ratios to the memcpy of the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/common/buffer_growth.h"
#include "core/common/case_fold.h"
#include "core/tools/base64.h"
#include "core/tools/hex_decode.h"
#include "core/tools/line_breaks.h"
#include "core/tools/quote_chars.h"
#include "core/tools/xml_align.h"

namespace {

using namespace vorna;

// This word list feeds both Prose and the XML generator.
const char* const WORDS[] = {
    "the", "of", "and", "to", "in", "is", "that", "for", "it", "as", "was", "with", "be", "by",
    "on", "not", "he", "this", "are", "or", "his", "from", "at", "which", "but", "have", "an",
    "had", "they", "you", "were", "their", "one", "all", "we", "can", "her", "has", "there",
    "been", "if", "more", "when", "will", "would", "who", "so", "no", "window", "program",
    "document", "settings", "message", "reading", "between", "several", "important", "editor",
    "character", "following", "another", "number", "people", "because", "through", "without",
};
// The count is taken from the array itself, so adding words needs no other change.
constexpr size_t WORD_COUNT = sizeof WORDS / sizeof WORDS[0];

// Lines of words about `lineLength` characters long, CR LF ended, until `size` bytes.
std::string Prose(std::mt19937& random, size_t size, size_t lineLength = 70) {
  std::string text;
  text.reserve(size + 256);
  size_t lineStart = 0;
  while (text.size() < size) {
    text += WORDS[random() % WORD_COUNT];
    if (random() % 12 == 0) text += random() % 2 ? "," : ".";
    // A line breaks once it reaches lineLength - 4 plus 0 to 7 characters: for 70 that is 66 to 73
    // characters before CR LF. A lineLength of 100000 keeps a short paragraph on one line.
    if (text.size() - lineStart >= lineLength - 4 + random() % 8) {
      text += "\r\n";
      lineStart = text.size();
    } else {
      text += ' ';
    }
  }
  // The last line may be cut anywhere, including between CR and LF.
  text.resize(size);
  return text;
}

// Three input bytes become four alphabet characters, and a CR LF follows each `lineLength`
// characters: 76 gives 19 groups per line.
std::string Base64Encode(const std::string& bytes, size_t lineLength) {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t column = 0;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes are packed into the low 24 bits of v, and each 6-bit slice indexes the alphabet.
    uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
    out += alphabet[v >> 18 & 63];
    out += alphabet[v >> 12 & 63];
    // One trailing byte gives two '=' and two trailing bytes give one; a missing byte reads as
    // zero in v.
    out += i + 1 < bytes.size() ? alphabet[v >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? alphabet[v & 63] : '=';
    column += 4;
    if (column >= lineLength) {
      out += "\r\n";
      column = 0;
    }
  }
  // A last, shorter line still gets its CR LF, so the output always ends in one when there is any
  // input.
  if (column) out += "\r\n";
  return out;
}

enum Kind { PROSE, PERCENT, SCRIPT, MAIL, QUOTED, WRAP, XML };

std::string Generate(Kind kind, size_t size) {
  // The seed depends on the kind, so each kind's text is the same on every run and differs from
  // the other kinds.
  std::mt19937 random(static_cast<unsigned>(kind) * 7919 + 1);
  std::string text;
  text.reserve(size + 4096);
  switch (kind) {
    case PROSE:
      return Prose(random, size);
    case PERCENT: {  // words with form-encoded escapes here and there
      // The escapes include a lone "%" with no hex digits after it.
      static const char* const escapes[] = {"%20", "%3A", "%2F", "%3D", "%26", "%2525", "%E9", "%"};
      std::string prose = Prose(random, size);
      for (size_t i = 0; i < prose.size(); ++i) {
        // About one blank in four is replaced by an escape, so the words on either side touch it.
        if (prose[i] == ' ' && random() % 4 == 0) {
          text += escapes[random() % 8];
        } else {
          text += prose[i];
        }
      }
      break;
    }
    case SCRIPT: {
      // Escapes mix lower- and uppercase hex digits and include a "\n" form.
      static const char* const escapes[] = {"\\u00e9", "\\u0022", "\\u003C", "\\u00FC", "\\n"};
      std::string prose = Prose(random, size);
      for (size_t i = 0; i < prose.size(); ++i) {
        if (prose[i] == ' ' && random() % 4 == 0) {
          text += escapes[random() % 5];
        } else {
          text += prose[i];
        }
      }
      break;
    }
    // Each message gets a fresh numbered boundary so that the parts of one message are told apart.
    case MAIL: {  // messages with a text part, a Base64 text part and a Base64 image
      int message = 0;
      while (text.size() < size) {
        std::string boundary = "----=_NextPart_000_" + std::to_string(message++);
        text += "From: someone@example.com\r\nTo: other@example.com\r\nSubject: the report\r\n"
                "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
        text += "--" + boundary + "\r\nContent-Type: text/plain\r\n\r\n" + Prose(random, 600 + random() % 2000) + "\r\n\r\n";
        text += "--" + boundary + "\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                Base64Encode(Prose(random, 2000 + random() % 8000), 76) + "\r\n";
        std::string image(3000 + random() % 20000, '\0');
        // About six bytes in seven take a random value and the rest are zero, so the Base64 block
        // is not all uniform.
        for (char& c : image) c = static_cast<char>(random() % 7 ? random() : 0);
        text += "--" + boundary + "\r\nContent-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                Base64Encode(image, 76) + "\r\n--" + boundary + "--\r\n\r\n";
      }
      break;
    }
    case QUOTED: {
      std::string prose = Prose(random, size);
      size_t lineStart = 0;
      // Running to i == prose.size() also prefixes the last line, which has no LF after it; append
      // clamps the count to what remains.
      for (size_t i = 0; i <= prose.size(); ++i) {
        if (i == prose.size() || prose[i] == '\n') {
          unsigned depth = random() % 4;
          // Depth 0 to 3 gives no prefix, "> ", ">> " or "> > ".
          text += depth == 0 ? "" : depth == 1 ? "> " : depth == 2 ? ">> " : "> > ";
          text.append(prose, lineStart, i + 1 - lineStart);
          lineStart = i + 1;
        }
      }
      break;
    }
    case WRAP: {  // mostly short lines, some paragraphs held on one long line
      while (text.size() < size) {
        if (random() % 5 == 0) {
          // A line length of 100000 keeps the whole 200 to 799 byte paragraph on one line.
          std::string paragraph = Prose(random, 200 + random() % 600, 100000);
          text += paragraph + "\r\n";
        } else {
          // Short paragraphs break normally every 66 to 73 characters.
          text += Prose(random, 70 + random() % 300) + "\r\n";
        }
      }
      break;
    }
    case XML: {  // a nested document on few lines
      text = "<?xml version=\"1.0\"?><catalog>";
      int id = 0;
      while (text.size() < size) {
        text += "<section id=\"s" + std::to_string(id++) + "\"><title>" + WORDS[random() % WORD_COUNT] + "</title>";
        int items = 2 + random() % 6;
        for (int k = 0; k < items; ++k) {
          text += "<item n=\"" + std::to_string(k) + "\"><name> " + WORDS[random() % WORD_COUNT] + " " +
                  WORDS[random() % WORD_COUNT] + "</name><price currency=\"EUR\">" + std::to_string(random() % 1000) +
                  "</price><tags><tag>a</tag><tag>b</tag></tags><empty/></item>";
          if (random() % 10 == 0) text += "<!-- checked --><note>see <b>also</b></note>";
        }
        // Each section ends with CR LF and two blanks, so there is one line per section.
        text += "</section>\r\n  ";
      }
      text += "</catalog>";
      break;
    }
  }
  // The generated text is cut to exactly `size` bytes.
  text.resize(size);
  return text;
}

const std::string& Input(Kind kind, size_t size) {
  // The inputs are cached by kind and size, so each one is generated only once per process.
  static std::map<std::pair<int, size_t>, std::string> inputs;
  auto key = std::make_pair(static_cast<int>(kind), size);
  auto found = inputs.find(key);
  if (found == inputs.end()) found = inputs.emplace(key, Generate(kind, size)).first;
  return found->second;
}

// In-place tools: the input is copied back into the working buffer outside the timing.
template <typename Tool>
void RunInPlace(benchmark::State& state, Kind kind, Tool tool) {
  const size_t size = static_cast<size_t>(state.range(0));
  const std::string& input = Input(kind, size);
  // The buffer has 128 bytes of slack behind the text.
  std::vector<char> buffer(size + 128);
  for (auto _ : state) {
    // Restoring the input is paused out of the timing, so each pass works on the original text and
    // not on the previous pass's output.
    state.PauseTiming();
    std::memcpy(buffer.data(), input.data(), size);
    state.ResumeTiming();
    benchmark::DoNotOptimize(tool(buffer.data(), size));
    benchmark::ClobberMemory();
  }
  bench::ReportBytes(state, size);
}

void BM_Memcpy(benchmark::State& state) {
  bench::RunMemcpy(state, Input(PROSE, static_cast<size_t>(state.range(0))));
}

void BM_Rot13(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  // Rot13 runs on a private copy, so the cached PROSE input stays unchanged.
  std::string text = Input(PROSE, size);
  for (auto _ : state) {
    Rot13Text(&text[0], size);  // its own inverse: no need to restore the text
    benchmark::ClobberMemory();
  }
  bench::ReportBytes(state, size);
}

void BM_PercentDecode(benchmark::State& state) { RunInPlace(state, PERCENT, PercentDecode); }
void BM_ScriptHexDecode(benchmark::State& state) { RunInPlace(state, SCRIPT, ScriptHexDecode); }
void BM_RemoveLineBreaks(benchmark::State& state) { RunInPlace(state, PROSE, RemoveLineBreaks); }

void BM_RemoveQuoteChars(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  const std::string& input = Input(QUOTED, size);
  // The output has one byte more than the input, and the input is read without being changed, so
  // no restoring is needed.
  std::vector<char> output(size + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RemoveQuoteChars(input.data(), size, '>', output.data()));
    benchmark::ClobberMemory();
  }
  bench::ReportBytes(state, size);
}

void BM_DecodeBase64Text(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  const std::string& input = Input(MAIL, size);
  // The fold table is built once, before the loop.
  const CaseFoldTable fold = WesternCaseFoldTable();
  std::vector<char> output(size + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(DecodeBase64Text(input.data(), size, output.data(), fold));
    benchmark::ClobberMemory();
  }
  bench::ReportBytes(state, size);
}

void BM_DecodeBase64FileBytes(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  // size / 4 * 3 bytes encode to exactly `size` characters before line breaks. The CR LFs lengthen
  // it, about 27,600 bytes at 1 MiB, which substr then drops from the end.
  std::string bytes(size / 4 * 3, '\0');
  std::mt19937 random(3);
  for (char& c : bytes) c = static_cast<char>(random());
  const std::string input = Base64Encode(bytes, 76).substr(0, size);
  std::vector<char> output(size + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(DecodeBase64FileBytes(input.data(), input.size(), output.data()));
    benchmark::ClobberMemory();
  }
  // This counts input.size(), which is `size` after the cut.
  bench::ReportBytes(state, input.size());
}

// A font of 8 pixels per character in a view 80 characters wide; like GetTextExtentExPointA
// with a maximum extent, the measurement gives the extents through the first one beyond the
// limit, and where that is. The extents of a fixed-pitch font are a fixed table.
struct FixedPitchExtents {
  // table[k] is the extent through k + 1 characters: 8, 16, 24 and so on.
  int32_t table[LINE_PIECE_LIMIT];
  FixedPitchExtents() {
    for (size_t k = 0; k < LINE_PIECE_LIMIT; ++k) table[k] = static_cast<int32_t>(8 * (k + 1));
  }
};

size_t MeasureFixed(const char*, size_t count, int32_t limit, int32_t* extents) {
  static const FixedPitchExtents fixed;
  // fit counts the characters whose extent stays within the limit: 640 gives 80, and any limit
  // below 8, negative ones included, gives 0.
  size_t fit = limit < 8 ? 0 : static_cast<size_t>(limit) / 8;
  if (fit > count) fit = count;
  // When some characters do not fit, the extents through one beyond the limit are copied: for
  // count 200 and limit 640 that is 81 values, the last 648. Otherwise all `count` are copied.
  std::memcpy(extents, fixed.table, (fit < count ? fit + 1 : count) * sizeof(int32_t));
  return fit;
}

void BM_InsertLineBreaks(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  const std::string& input = Input(WRAP, size);
  GrowBuffer output;
  size_t length = 0;
  const TextExtentsFunction measure = MeasureFixed;
  for (auto _ : state) {
    // A limit of 80 × 8 = 640 units is a view 80 characters wide.
    benchmark::DoNotOptimize(InsertLineBreaks(input.data(), size, 80 * 8, measure, output, &length));
    benchmark::ClobberMemory();
  }
  // The grow buffer is released once, after all iterations.
  ReleaseGrowBuffer(output);
  bench::ReportBytes(state, size);
}

void BM_FormatXml(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  const std::string& input = Input(XML, size);
  GrowBuffer text, work;
  // The text buffer starts 129 bytes larger than the input; the work buffer starts at 48000.
  CreateGrowBuffer(text, static_cast<int32_t>(size + 129));
  CreateGrowBuffer(work, 48000);
  size_t length = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Before each copy, text is ensured to hold `size` bytes, because FormatXml takes it by
    // reference.
    EnsureGrowBuffer(text, static_cast<int32_t>(size), 0);
    std::memcpy(text.data, input.data(), size);
    state.ResumeTiming();
    int32_t indent = 2;
    benchmark::DoNotOptimize(FormatXml(text, size, work, indent, &length));
    benchmark::ClobberMemory();
  }
  ReleaseGrowBuffer(text);
  ReleaseGrowBuffer(work);
  bench::ReportBytes(state, size);
}

// Every tool runs at 1 MiB and 64 MiB, timed in milliseconds.
#define TOOL_BENCH(name) BENCHMARK(name)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond)
TOOL_BENCH(BM_Memcpy);
TOOL_BENCH(BM_Rot13);
TOOL_BENCH(BM_PercentDecode);
TOOL_BENCH(BM_ScriptHexDecode);
TOOL_BENCH(BM_DecodeBase64Text);
TOOL_BENCH(BM_DecodeBase64FileBytes);
TOOL_BENCH(BM_RemoveLineBreaks);
TOOL_BENCH(BM_RemoveQuoteChars);
TOOL_BENCH(BM_InsertLineBreaks);
TOOL_BENCH(BM_FormatXml);

}  // namespace

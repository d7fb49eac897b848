// Case-insensitive search over ordinary text against glibc's strcasestr and a memcpy of the same
// text, and the whole Replace command at many occurrences.
#include <benchmark/benchmark.h>

#include <strings.h>

#include <cstring>
#include <map>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "core/common/case_fold.h"
#include "core/search/find_text.h"
#include "core/search/replace_all.h"

namespace {

using vorna::CaseFoldTable;

// The fold table is built once, on first call, and shared by the search, strcasestr's haystacks
// and Replace All.
const CaseFoldTable& Western() {
  static const CaseFoldTable table = vorna::WesternCaseFoldTable();
  return table;
}

// Words in lines of about 70 characters ending in CR LF, some capitalised, with punctuation.
std::string OrdinaryText(size_t size) {
  // Every word begins with a lowercase ASCII letter, which the capitalising step below depends on.
  static const char* const kWords[] = {
      "the",    "of",     "and",   "to",      "in",     "is",      "that",   "for",    "it",
      "as",     "was",    "with",  "be",      "by",     "on",      "not",    "he",     "this",
      "are",    "or",     "his",   "from",    "at",     "which",   "but",    "have",   "an",
      "had",    "they",   "you",   "were",    "their",  "one",     "all",    "we",     "can",
      "her",    "has",    "there", "been",    "if",     "more",    "when",   "will",   "would",
      "who",    "so",     "no",    "window",  "text",   "file",    "line",   "search", "editor",
      "buffer", "column", "value", "program", "number", "letters", "people", "water",  "little",
      "between", "another", "through", "because", "example", "different", "following"};
  const size_t wordCount = sizeof kWords / sizeof kWords[0];
  std::mt19937 rng(12345);
  std::string text;
  text.reserve(size + 100);
  size_t lineStart = 0;
  bool sentenceStart = true;
  while (text.size() < size) {
    std::string word = kWords[rng() % wordCount];
    // Subtracting 32 turns an ASCII lowercase letter into its capital, for example 't' (116) into
    // 'T' (84).
    if (sentenceStart) word[0] = static_cast<char>(word[0] - 32);
    text += word;
    // About one word in twelve closes a sentence with a period, and the next word is then
    // capitalised.
    sentenceStart = rng() % 12 == 0;
    if (sentenceStart) text += '.';
    else if (rng() % 15 == 0) text += ',';
    // A break comes once the line passes 64 characters, so lines end up somewhat over 64
    // characters before their CR LF.
    if (text.size() - lineStart > 64) {
      text += "\r\n";
      lineStart = text.size();
    } else {
      text += ' ';
    }
  }
  // The string is cut to exactly `size`; std::string keeps its zero terminator behind that, which
  // strcasestr needs.
  text.resize(size);
  return text;
}

// The text of a size with a zero terminator behind it, made once per size.
const std::string& TextOfSize(size_t size) {
  // References into a std::map stay valid when other sizes are inserted later, so callers may hold
  // the returned text.
  static std::map<size_t, std::string> texts;
  auto it = texts.find(size);
  if (it == texts.end()) it = texts.emplace(size, OrdinaryText(size)).first;
  return it->second;
}

// Pattern placement: absent, or present once 200 bytes before the end (in another case).
const std::string& Haystack(size_t size, bool nearEnd, const char* pattern) {
  static std::map<std::string, std::string> texts;
  // The key holds size, placement and pattern, for example "1048576+seat tension".
  std::string key = std::to_string(size) + (nearEnd ? "+" : "-") + pattern;
  auto it = texts.find(key);
  if (it == texts.end()) {
    // A copy is taken so planting a pattern never alters the shared text from TextOfSize.
    std::string text = TextOfSize(size);
    if (nearEnd) {
      std::string planted = pattern;
      // The pattern is planted lowercased through the table, so only a search that ignores case
      // finds it: "Quixotic Vorna" goes in as all lowercase.
      for (char& c : planted) c = static_cast<char>(Western().lower[static_cast<unsigned char>(c)]);
      // The planted bytes overwrite text at size - 200 without changing the length; a 14-byte
      // pattern ends 186 bytes before the end.
      text.replace(size - 200, planted.size(), planted);
    }
    it = texts.emplace(key, std::move(text)).first;
  }
  return it->second;
}

constexpr size_t MB = 1024 * 1024;
// state.range(2) picks the pattern: index 0 or 1.
const char* const kPatterns[] = {"Quixotic Vorna", "seat tension"};  // a rare letter; only common letters

void BM_FindNoCase(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0)) * MB;
  const bool nearEnd = state.range(1) != 0;
  const char* pattern = kPatterns[state.range(2)];
  const std::string& text = Haystack(size, nearEnd, pattern);
  const size_t patternLength = std::strlen(pattern);
  for (auto _ : state) {
    size_t at = vorna::FindNoCaseIn(text.data(), text.size(), pattern, patternLength, Western());
    benchmark::DoNotOptimize(at);
    // A run is marked failed when a hit or a miss disagrees with the placement asked for.
    if ((at != vorna::NOT_FOUND) != nearEnd) state.SkipWithError("wrong result");
  }
  bench::ReportBytes(state, size);
  state.SetLabel(std::string(pattern) + (nearEnd ? ", near the end" : ", absent"));
}

void BM_Strcasestr(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0)) * MB;
  const bool nearEnd = state.range(1) != 0;
  const char* pattern = kPatterns[state.range(2)];
  const std::string& text = Haystack(size, nearEnd, pattern);
  for (auto _ : state) {
    // strcasestr takes no length and scans to the zero terminator, so it gets c_str() instead.
    const char* at = strcasestr(text.c_str(), pattern);
    benchmark::DoNotOptimize(at);
    if ((at != nullptr) != nearEnd) state.SkipWithError("wrong result");
  }
  bench::ReportBytes(state, size);
  state.SetLabel(std::string(pattern) + (nearEnd ? ", near the end" : ", absent"));
}

void BM_Memcpy(benchmark::State& state) {
  bench::RunMemcpy(state, TextOfSize(static_cast<size_t>(state.range(0)) * MB));
}

// "Needle" planted at evenly spaced places; all replaced without regard to case by "pin",
// starting from the middle of the text (one wrap).
void BM_ReplaceAll(benchmark::State& state) {
  // With 1 MiB and 10000 occurrences the step is 1048576 / 10000 = 104 bytes; with 16 MiB and
  // 100000 it is 167.
  const size_t size = static_cast<size_t>(state.range(0)) * MB;
  const size_t occurrences = static_cast<size_t>(state.range(1));
  std::string text = TextOfSize(size);
  const size_t step = size / occurrences;
  // Each "Needle" overwrites six bytes of existing text and may cut through words.
  for (size_t i = 0; i < occurrences; ++i) text.replace(i * step, 6, "Needle");
  for (auto _ : state) {
    vorna::ReplaceAllResult r =
        vorna::ReplaceAll(text.data(), text.size(), size / 2, "needle", 6, "pin", 3, false, Western());
    // Every run must replace exactly the planted count and report one beep.
    if (r.count != occurrences || r.beeps != 1) state.SkipWithError("wrong result");
    benchmark::DoNotOptimize(r.text.data());
  }
  bench::ReportBytes(state, size);
}

}  // namespace

// The product gives eight runs: 1 or 64 MB, absent or near the end, and either pattern.
BENCHMARK(BM_FindNoCase)
    ->ArgsProduct({{1, 64}, {0, 1}, {0, 1}})
    ->ArgNames({"MB", "nearEnd", "pattern"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Strcasestr)
    ->ArgsProduct({{1, 64}, {0, 1}, {0, 1}})
    ->ArgNames({"MB", "nearEnd", "pattern"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Arg(1)->Arg(64)->ArgName("MB")->Unit(benchmark::kMillisecond);
// Four runs: 1 or 16 MB, each with 10000 or 100000 planted occurrences.
BENCHMARK(BM_ReplaceAll)
    ->ArgsProduct({{1, 16}, {10000, 100000}})
    ->ArgNames({"MB", "occurrences"})
    ->Unit(benchmark::kMillisecond);

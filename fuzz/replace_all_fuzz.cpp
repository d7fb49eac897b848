// Replace all, both ways of building the result, against the Replace command step by step
// (FindInView and ReplaceNext on a string standing in for the edit view).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/common/case_fold.h"
#include "core/search/replace_all.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/search_fold.h"
#include "tests/core/search_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorna;
  FuzzedDataProvider input(data, size);
  const CaseFoldTable fold = FuzzFoldTable(input);
  const bool matchCase = input.ConsumeBool();
  const uint16_t posChoice = input.ConsumeIntegral<uint16_t>();
  std::string pattern = input.ConsumeRandomLengthString(32);
  std::string replacement = input.ConsumeRandomLengthString(64);
  std::string text = input.ConsumeRemainingBytesAsString();
  NoZeroBytes(pattern);
  NoZeroBytes(replacement);
  NoZeroBytes(text);
  // The selection's end: often the start or the end of the text, else anywhere in it.
  const size_t pos = posChoice % 4 == 0 ? 0 : posChoice % 4 == 1 ? text.size() : (posChoice >> 2) % (text.size() + 1);

  LiteralReplace literal;
  literal.view = text;
  literal.searchText = pattern;
  literal.replaceText = replacement;
  literal.matchCase = matchCase;
  literal.fold = &fold;
  const int literalResult = literal.Run(static_cast<int32_t>(pos));

  for (auto replaceAll : {ReplaceAll, ReplaceAllPassByPass}) {
    for (size_t from : {pos, pos == text.size() ? pos + 1 + posChoice : pos}) {
      const ReplaceAllResult r = replaceAll(text.data(), text.size(), from, pattern.data(), pattern.size(),
                                            replacement.data(), replacement.size(), matchCase, fold);
      if (pattern.empty()) {
        FUZZ_CHECK(literalResult == -1);
        FUZZ_CHECK(r.result == -1 && r.count == 0);
        continue;
      }
      FUZZ_CHECK(r.result == 0);
      FUZZ_CHECK(r.count == static_cast<size_t>(literal.replaceCount));
      FUZZ_CHECK(r.beeps == literal.beeps);
      FUZZ_CHECK((r.count > 0 ? r.text : text) == literal.view);
      if (r.count > 0) FUZZ_CHECK(r.caret == static_cast<size_t>(literal.selEnd));
    }
  }
  return 0;
}

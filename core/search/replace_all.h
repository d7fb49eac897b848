#pragma once
#include <cstddef>
#include <string>

#include "core/common/case_fold.h"

namespace vorna {

// The outcome of a whole Replace command over a text.
struct ReplaceAllResult {
  int result = 0;          // 0: the loop ended; -1: it could not run (empty pattern, no memory)
  size_t count = 0;        // replacements made (the "%d Item(s) replaced !" number)
  std::string text;        // the text after the replacements; left empty when count is 0
  size_t caret = 0;        // count > 0: end of the last replacement (caret, nothing selected)
  int beeps = 0;           // wrap beeps: one per search that found nothing from a pos other than 0
};

// The result of the Replace loop: repeated steps that each search the current text from pos
// (wrapping once to the start, with a beep, when nothing is found from a pos other than 0), replace
// the occurrence found and set pos to the end of the inserted text, until as many replacements
// were made as there were non-overlapping occurrences in the text at the start (or more than
// its length), or a search finds nothing. pos starts as the end of the view's selection; a pos
// beyond the text counts as its end. Storage that cannot be had gives -1 with the text untouched
// (no partial replacement).
// The usual command (one wrap whose replacements all lie before the first one of the pass from
// pos) is worked out by searching the original text and written once into the new text; other
// cases go the pass-by-pass way. Linear in the text and the result.
ReplaceAllResult ReplaceAll(const char* text, size_t length, size_t pos, const char* pattern,
                            size_t patternLength, const char* replacement,
                            size_t replacementLength, bool matchCase, const CaseFoldTable& fold);

// The same result built pass by pass: each pass (one per wrap) writes the whole text anew.
ReplaceAllResult ReplaceAllPassByPass(const char* text, size_t length, size_t pos,
                                      const char* pattern, size_t patternLength,
                                      const char* replacement, size_t replacementLength,
                                      bool matchCase, const CaseFoldTable& fold);

}  // namespace vorna

#include "core/search/replace_all.h"

#include <new>
#include <stdexcept>

#include "core/search/find_text.h"

namespace vorna {

ReplaceAllResult ReplaceAll(const char* text, size_t length, size_t pos, const char* pattern,
                            size_t patternLength, const char* replacement,
                            size_t replacementLength, bool matchCase, const CaseFoldTable& fold) {
  ReplaceAllResult out;
  if (patternLength == 0) {
    out.result = -1;
    return out;
  }
  if (pos > length) pos = length;
  TextFinder finder(pattern, patternLength, matchCase, fold);
  // The loop stops after the replacement that makes the count exceed the number of occurrences
  // minus one, or the text's starting length.
  const size_t occurrences = CountOccurrences(text, length, pattern, patternLength, matchCase, fold);
  const size_t stopAt = occurrences < length + 1 ? occurrences : length + 1;

  try {
    std::string buffers[2];
    int next = 0;
    const char* current = text;  // the text as the next search sees it
    size_t currentLength = length;
    size_t count = 0;
    size_t lastEnd = 0;  // end of the last replacement
    bool missedFromPos = false;  // a search from pos in `current` is known to find nothing

    bool finished = false;
    while (!finished) {
      size_t at = missedFromPos ? NOT_FOUND : finder.Find(current, currentLength, pos);
      missedFromPos = false;
      if (at == NOT_FOUND) {
        if (pos == 0) break;
        ++out.beeps;
        pos = 0;
        at = finder.Find(current, currentLength, 0);
        if (at == NOT_FOUND) break;
      }
      // One pass: replace from `at` on, each search going on after the previous occurrence
      // (the rest of the text is unchanged, so it is searched in `current`).
      std::string& result = buffers[next];
      result.clear();
      const size_t growth = replacementLength > patternLength ? replacementLength - patternLength : 0;
      const size_t remaining = stopAt - count;
      if (growth != 0 && remaining > (result.max_size() - currentLength) / growth)
        throw std::length_error("replaced text too long");
      result.reserve(currentLength + remaining * growth);
      result.append(current, at);
      for (;;) {
        result.append(replacement, replacementLength);
        ++count;
        pos = lastEnd = result.size();
        const size_t rest = at + patternLength;
        if (count >= stopAt) {
          finished = true;
          at = NOT_FOUND;
        } else {
          at = finder.Find(current, currentLength, rest);
        }
        if (at == NOT_FOUND) {
          result.append(current + rest, currentLength - rest);
          missedFromPos = !finished;
          break;
        }
        result.append(current + rest, at - rest);
      }
      current = result.data();
      currentLength = result.size();
      next ^= 1;
    }
    out.count = count;
    if (count > 0) {
      out.text.swap(buffers[next ^ 1]);
      out.caret = lastEnd;
    }
  } catch (const std::bad_alloc&) {
    return ReplaceAllResult{-1, 0, std::string(), 0, 0};
  } catch (const std::length_error&) {
    return ReplaceAllResult{-1, 0, std::string(), 0, 0};
  }
  return out;
}

}  // namespace vorna

#include "core/search/replace_all.h"

#include <new>
#include <stdexcept>

#include "core/search/find_text.h"

namespace vorna {

namespace {

ReplaceAllResult NoMemory() {
  ReplaceAllResult failed;
  failed.result = -1;
  return failed;
}

}  // namespace

ReplaceAllResult ReplaceAllPassByPass(const char* text, size_t length, size_t pos,
                                      const char* pattern, size_t patternLength,
                                      const char* replacement, size_t replacementLength,
                                      bool matchCase, const CaseFoldTable& fold) {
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
    return NoMemory();
  } catch (const std::length_error&) {
    return NoMemory();
  }
  return out;
}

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
  const size_t m = patternLength;
  const size_t occurrences = CountOccurrences(text, length, pattern, m, matchCase, fold);
  if (occurrences == 0) {
    out.beeps = pos != 0 ? 1 : 0;  // the search from pos wraps and finds nothing either
    return out;
  }

  // The first pass: from pos to the end of the text, which it leaves unchanged ahead of the
  // search, so its occurrences are those of the original text.
  size_t firstPass = 0, firstStart = 0;
  for (size_t from = pos; firstPass < occurrences; ++firstPass) {
    size_t at = finder.Find(text, length, from);
    if (at == NOT_FOUND) break;
    if (firstPass == 0) firstStart = at;
    from = at + m;
  }
  // When occurrences are left, the search after the first pass finds nothing from a pos above 0
  // (pos was not 0, or the first pass would have found all of them): beep and go on from the
  // top. Up to the first replacement the text is still the original, so occurrences there can be
  // found in it; the second pass is settled when it meets the count before that point.
  size_t secondPass = 0, secondLimit = 0;
  if (firstPass < occurrences) {
    out.beeps = 1;
    secondLimit = firstPass == 0 ? length : firstStart;
    for (size_t from = 0; firstPass + secondPass < occurrences; ++secondPass) {
      size_t at = finder.Find(text, secondLimit, from);
      if (at == NOT_FOUND) break;
      from = at + m;
    }
    // The rest would meet replaced text (a pattern across or inside a replacement): take the
    // general way.
    if (firstPass + secondPass < occurrences)
      return ReplaceAllPassByPass(text, length, pos, pattern, patternLength, replacement,
                                  replacementLength, matchCase, fold);
  }

  try {
    size_t size = length;
    if (replacementLength >= m) {
      const size_t growth = replacementLength - m;
      if (growth != 0 && occurrences > (out.text.max_size() - length) / growth) return NoMemory();
      size += occurrences * growth;
    } else {
      size -= occurrences * (m - replacementLength);
    }
    out.text.reserve(size);
    size_t copied = 0;  // the original text is copied up to here
    auto replaceRun = [&](size_t from, size_t searchLength, size_t count) {
      for (; count > 0; --count) {
        size_t at = finder.Find(text, searchLength, from);
        out.text.append(text + copied, at - copied);
        out.text.append(replacement, replacementLength);
        copied = from = at + m;
      }
    };
    replaceRun(0, secondLimit, secondPass);
    const size_t secondEnd = out.text.size();
    replaceRun(firstStart, length, firstPass);
    const size_t firstEnd = out.text.size();
    out.text.append(text + copied, length - copied);
    out.count = occurrences;
    out.caret = secondPass > 0 ? secondEnd : firstEnd;  // the last replacement made
  } catch (const std::bad_alloc&) {
    return NoMemory();
  }
  return out;
}

}  // namespace vorna

#include "core/search/replace_all.h"

#include <new>
#include <stdexcept>
#include <vector>

#include "core/search/find_text.h"

namespace vorna {

namespace {

ReplaceAllResult NoMemory() {
  ReplaceAllResult failed;
  failed.result = -1;
  return failed;
}

// Whether two occurrences of the pattern can overlap: some proper prefix of it matches the suffix
// of the same length (bytes compared as the search compares them).
bool CanOverlapItself(const char* pattern, size_t m, bool matchCase, const CaseFoldTable& fold) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(pattern);
  auto key = [&](size_t i) { return matchCase ? p[i] : fold.lower[p[i]]; };
  std::vector<size_t> border(m, 0);  // border[i]: longest proper border of pattern[0, i]
  for (size_t i = 1, k = 0; i < m; ++i) {
    while (k > 0 && key(i) != key(k)) k = border[k - 1];
    if (key(i) == key(k)) ++k;
    border[i] = k;
  }
  return m > 1 && border[m - 1] > 0;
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
  const size_t m = patternLength;
  try {
    TextFinder finder(pattern, m, matchCase, fold);
    // The first pass runs from pos to the end of the text, which it leaves unchanged ahead of
    // its search, so it finds occurrences of the original text. When occurrences are left, the
    // search after it finds nothing from a pos above 0 (with pos 0 the first pass would have
    // found them all): one beep, and the second pass goes on from the top. Up to the first
    // replacement the text is still the original, so the second pass is settled when it meets
    // the count before that point.
    size_t occurrences = 0, firstPass = 0, firstStart = 0, secondPass = 0;
    if (!CanOverlapItself(pattern, m, matchCase, fold)) {
      // Occurrences never overlap, so a search finds all of them from wherever it starts: the
      // first pass takes those from pos on, the second those before pos. One scan counts both.
      for (size_t from = 0;;) {
        size_t at = finder.Find(text, length, from);
        if (at == NOT_FOUND) break;
        if (at < pos) {
          ++secondPass;
        } else {
          if (firstPass == 0) firstStart = at;
          ++firstPass;
        }
        from = at + m;
      }
      occurrences = firstPass + secondPass;
    } else {
      occurrences = CountOccurrences(text, length, pattern, m, matchCase, fold);
      for (size_t from = pos; firstPass < occurrences; ++firstPass) {
        size_t at = finder.Find(text, length, from);
        if (at == NOT_FOUND) break;
        if (firstPass == 0) firstStart = at;
        from = at + m;
      }
      const size_t limit = firstPass == 0 ? length : firstStart;
      for (size_t from = 0; firstPass + secondPass < occurrences; ++secondPass) {
        size_t at = finder.Find(text, limit, from);
        if (at == NOT_FOUND) break;
        from = at + m;
      }
      // The rest would meet replaced text (the pattern across or inside a replacement).
      if (firstPass + secondPass < occurrences)
        return ReplaceAllPassByPass(text, length, pos, pattern, m, replacement, replacementLength,
                                    matchCase, fold);
    }
    if (occurrences == 0) {
      out.beeps = pos != 0 ? 1 : 0;  // the search from pos wraps and finds nothing either
      return out;
    }
    out.beeps = firstPass < occurrences ? 1 : 0;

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
    replaceRun(0, firstPass == 0 ? length : firstStart, secondPass);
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

#include "core/tools/xml_align.h"

#include <array>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif


namespace vorna {
namespace {

// Bytes of input a pass handles between two checks of the room left in its output, and the
// bytes a pass may store beyond what it has written (whole blocks of 16 characters).
constexpr size_t CHUNK = 4096;
constexpr size_t SLACK = 16;

// Character classes of the passes.
constexpr unsigned char OPEN = 1, CLOSE = 2, LINE = 4, SLASH = 8, BLANK = 16, DASH = 32;

constexpr std::array<unsigned char, 256> MakeClasses() {
  std::array<unsigned char, 256> classes{};
  classes['<'] = OPEN;
  classes['>'] = CLOSE;
  classes['\n'] = LINE;
  classes['/'] = SLASH;
  classes[' '] = BLANK;
  classes['\t'] = BLANK;
  classes['-'] = DASH;
  return classes;
}

constexpr std::array<unsigned char, 256> CLASSES = MakeClasses();

inline unsigned char ClassOf(char c) { return CLASSES[static_cast<unsigned char>(c)]; }

// Zero bytes a pass's input is followed by, so that looking a few characters ahead needs no test
// of the end (which reads as a zero byte).
constexpr size_t PADDING = 4;

// The characters of a pass's input, followed by PADDING zero bytes.
struct Source {
  const char* text;
  size_t length;
  char operator[](size_t j) const { return text[j]; }
  bool CommentStartsAt(size_t j) const {
    return (*this)[j] == '<' && (*this)[j + 1] == '!' && (*this)[j + 2] == '-' && (*this)[j + 3] == '-';
  }
};

// The blank pass and the break pass in one. The blank pass leaves out the blanks and tabs at the
// start of the text and after ">" or LF; the break pass puts CR LF between a ">" and a following
// "<" outside comments, except between an opening tag and a closing tag that directly follows
// it. The break pass looks at the characters around each one of the blank pass's result: those
// after a "<" are the text's own (no blank goes before a ">" or LF is met, and none of the
// patterns holds one), those after a ">" follow its blanks, and those before come from the
// output (the CR LF put in stands after a ">", never where "/" or "--" is looked for).
bool StripAndBreak(const char* raw, size_t length, GrowBuffer& output, size_t* written) {
  const Source in{raw, length};
  int64_t comments = 0;
  bool closeMark = false;
  unsigned afterMark = BLANK;  // BLANK at the start of the text and after ">" or LF, else 0
  size_t out = 0;
  size_t kept = 0;  // characters of the blank pass's result so far
  for (size_t chunk = 0; chunk < length; chunk += CHUNK) {
    size_t chunkEnd = chunk + CHUNK < length ? chunk + CHUNK : length;
    if (!ReserveGrowBuffer(output, out, 3 * (chunkEnd - chunk) + 1)) return false;
    char* o = output.data;
    for (size_t r = chunk; r < chunkEnd; ++r) {
      char c = raw[r];
      unsigned char cls = ClassOf(c);
      if (afterMark & cls) continue;
      afterMark = 0;
      o[out++] = c;
      size_t j = kept++;  // index of c in the blank pass's result
      if (!(cls & (OPEN | CLOSE | LINE))) continue;
      if (cls & LINE) {
        closeMark = false;
        afterMark = BLANK;
      } else if (cls & OPEN) {
        if (in.CommentStartsAt(r)) ++comments;
        if (j > 0 && in[r + 1] == '/') closeMark = true;
      } else {
        afterMark = BLANK;
        // "-->" ends here: the count drops on the next character (from index 4 on).
        bool commentEnds = j >= 3 && o[out - 3] == '-' && o[out - 2] == '-';
        if (comments == 0) {
          if (j > 0 && o[out - 2] == '/') closeMark = true;
          size_t next = r + 1;
          while (next < length && (ClassOf(raw[next]) & BLANK)) ++next;
          if (in[next] == '<' && (in[next + 1] != '/' || closeMark)) {
            o[out++] = '\r';
            o[out++] = '\n';
            closeMark = false;
          }
        }
        if (commentEnds) --comments;
      }
    }
  }
  if (!ReserveGrowBuffer(output, out, 1)) return false;
  output.data[out] = 0;
  *written = out;
  return true;
}

// Indents each line that starts with a tag (not a comment) by its nesting level. Comments are
// recognised at their first "-": "<!--" counts from its "<" and "-->" from the character after
// it, and nothing between reads the count.
bool IndentLines(const Source& in, int32_t indent, GrowBuffer& output, size_t* written) {
  int64_t comments = 0, lineBreaks = 0;
  int32_t indentation = 0, overflow = 0;
  bool slashMark = false, commentEnd = false;
  size_t out = 0;
#if defined(__SSE2__)
  const __m128i lineFeeds = _mm_set1_epi8('\n');
  const __m128i dashes = _mm_set1_epi8('-');
  const __m128i slashChars = _mm_set1_epi8('/');
#endif
  for (size_t chunk = 0; chunk < in.length; chunk += CHUNK) {
    size_t chunkEnd = chunk + CHUNK < in.length ? chunk + CHUNK : in.length;
    if (!ReserveGrowBuffer(output, out, (1 + XML_INDENT_LIMIT) * (chunkEnd - chunk) + SLACK)) return false;
    char* o = output.data;
    for (size_t j = chunk; j < chunkEnd; ++j) {
#if defined(__SSE2__)
      // Whole blocks up to the next LF or "-" (rare but for the line ends), noting any "/".
      while (j + 16 <= chunkEnd) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in.text + j));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + out), v);
        unsigned special = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lineFeeds), _mm_cmpeq_epi8(v, dashes))));
        unsigned slashes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, slashChars)));
        if (special) {
          unsigned k = static_cast<unsigned>(__builtin_ctz(special));
          slashMark |= (slashes & ((1u << k) - 1)) != 0;
          j += k;
          out += k;
          break;
        }
        slashMark |= slashes != 0;
        j += 16;
        out += 16;
      }
      if (j >= chunkEnd) break;
#endif
      char c = in.text[j];
      o[out++] = c;
      unsigned char cls = ClassOf(c);
      slashMark |= (cls & SLASH) != 0;
      if (!(cls & (LINE | DASH))) continue;
      if (cls & DASH) {
        if (j >= 2 && in.text[j - 2] == '<' && in.text[j - 1] == '!' && in[j + 1] == '-') {
          ++comments;
          slashMark = true;
        }
        if (j >= 1 && in[j + 1] == '-' && in[j + 2] == '>') {
          --comments;
          commentEnd = true;
        }
        continue;
      }
      ++lineBreaks;
      bool nextIsTag = in[j + 1] == '<';
      if (lineBreaks >= 2 && comments == 0 && nextIsTag && !in.CommentStartsAt(j + 1)) {
        if (in[j + 2] == '/') {
          if (overflow > 0) {
            --overflow;
          } else {
            indentation -= indent;
          }
        } else if (overflow == 0 && !slashMark && !commentEnd) {
          indentation += indent;
        }
        if (indentation < 0) indentation = 0;
        if (indentation > XML_INDENT_LIMIT) {
          indentation = XML_INDENT_LIMIT;
          ++overflow;
        }
        std::memset(o + out, ' ', static_cast<size_t>(indentation));
        out += static_cast<size_t>(indentation);
      }
      if (nextIsTag) commentEnd = false;
      slashMark = false;
    }
  }
  if (!ReserveGrowBuffer(output, out, 1)) return false;
  output.data[out] = 0;
  *written = out;
  return true;
}

}  // namespace

XmlAlignResult FormatXml(GrowBuffer& text, size_t length, GrowBuffer& work, int32_t& indentXML,
                         size_t* resultLength, bool* changed) {
  *resultLength = 0;
  bool unused = false;
  if (!changed) changed = &unused;
  *changed = false;
  if (indentXML < 0 || indentXML > 20) indentXML = 2;
  if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
      !EnsureGrowBuffer(work, static_cast<int32_t>(length), 1012 + DEFAULT_BUFFER_EXTRA)) {
    return XML_ALIGN_FAILED;
  }
  if (!EnsureGrowBuffer(text, static_cast<int32_t>(length), PADDING + DEFAULT_BUFFER_EXTRA)) {
    return XML_ALIGN_FAILED;
  }
  std::memset(text.data + length, 0, PADDING);
  size_t brokenLength = 0;
  if (!StripAndBreak(text.data, length, work, &brokenLength)) return XML_ALIGN_FAILED;
  // The first pass reads `text` without changing it; the indentation pass only adds blanks.
  *changed = brokenLength != length || std::memcmp(text.data, work.data, length) != 0;
  if (indentXML == 0) {
    *resultLength = brokenLength;
    return XML_ALIGN_DONE;
  }
  // The indentation pass reads the broken text from `text` and writes `work` again.
  if (!EnsureGrowBuffer(text, static_cast<int32_t>(brokenLength), PADDING + DEFAULT_BUFFER_EXTRA)) {
    *resultLength = brokenLength;
    return XML_ALIGN_BREAKS_ONLY;
  }
  std::memcpy(text.data, work.data, brokenLength);
  std::memset(text.data + brokenLength, 0, PADDING);
  if (!IndentLines(Source{text.data, brokenLength}, indentXML, work, resultLength)) {
    *resultLength = 0;
    *changed = false;
    return XML_ALIGN_FAILED;
  }
  if (*resultLength != brokenLength) *changed = true;
  return XML_ALIGN_DONE;
}

}  // namespace vorna

#include "core/tools/xml_align.h"

#include <cstring>
#include <limits>

namespace vorna {
namespace {

// Appends to a grow-only buffer, growing it by at least half its size at a time.
class Writer {
 public:
  explicit Writer(GrowBuffer& buffer) : buffer_(buffer) {}

  // Room for `more` bytes after what is written; false when the buffer cannot grow.
  bool Room(size_t more) {
    size_t needed = length_ + more;
    size_t capacity = static_cast<size_t>(buffer_.capacity);
    if (buffer_.data && needed <= capacity) return true;
    size_t target = capacity + capacity / 2;
    if (target < needed) target = needed;
    const size_t largest = static_cast<size_t>(std::numeric_limits<int32_t>::max() - DEFAULT_BUFFER_EXTRA);
    if (target > largest) target = largest;
    if (needed > target) return false;
    return EnsureGrowBuffer(buffer_, static_cast<int32_t>(target), 0) != 0;
  }
  void Put(char c) { buffer_.data[length_++] = c; }
  void PutBlanks(size_t n) {
    std::memset(buffer_.data + length_, ' ', n);
    length_ += n;
  }
  size_t length() const { return length_; }
  void Finish() { buffer_.data[length_] = 0; }

 private:
  GrowBuffer& buffer_;
  size_t length_ = 0;
};

// The characters of a pass's input, with the end reading as a zero byte.
struct Source {
  const char* text;
  size_t length;
  char operator[](size_t j) const { return j < length ? text[j] : 0; }
  bool CommentStartsAt(size_t j) const {
    return (*this)[j] == '<' && (*this)[j + 1] == '!' && (*this)[j + 2] == '-' && (*this)[j + 3] == '-';
  }
  // "-->" just before j; looked at from j = 4 on.
  bool CommentEndsBefore(size_t j) const {
    return j >= 4 && text[j - 3] == '-' && text[j - 2] == '-' && text[j - 1] == '>';
  }
};

// Removes the blanks and tabs at the start of the text and after ">" or LF, in place.
size_t RemoveTagBlanks(char* text, size_t length) {
  size_t write = 0;
  bool afterMark = true;
  for (size_t read = 0; read < length; ++read) {
    char c = text[read];
    if (afterMark && (c == ' ' || c == '\t')) continue;
    text[write++] = c;
    afterMark = c == '>' || c == '\n';
  }
  return write;
}

// Puts CR LF between a ">" and a following "<" outside comments, except between an opening tag
// and a closing tag that directly follows it.
bool BreakTags(const Source& in, Writer& out) {
  int64_t comments = 0;
  bool closeMark = false;
  for (size_t j = 0; j < in.length; ++j) {
    if (!out.Room(4)) return false;
    char c = in.text[j];
    if (in.CommentStartsAt(j)) ++comments;
    if (in.CommentEndsBefore(j)) --comments;
    if (c == '\n') closeMark = false;
    if (c == '<' && j > 0 && in[j + 1] == '/') closeMark = true;
    out.Put(c);
    if (c == '>' && comments == 0) {
      if (j > 0 && in.text[j - 1] == '/') closeMark = true;
      if (in[j + 1] == '<' && (in[j + 2] != '/' || closeMark)) {
        out.Put('\r');
        out.Put('\n');
        closeMark = false;
      }
    }
  }
  out.Finish();
  return true;
}

// Indents each line that starts with a tag (not a comment) by its nesting level.
bool IndentLines(const Source& in, int32_t indent, Writer& out) {
  int64_t comments = 0, lineBreaks = 0;
  int32_t indentation = 0, overflow = 0;
  bool slashMark = false, commentEnd = false;
  for (size_t j = 0; j < in.length; ++j) {
    if (!out.Room(2 + XML_INDENT_LIMIT)) return false;
    char c = in.text[j];
    if (in.CommentStartsAt(j)) {
      ++comments;
      slashMark = true;
    }
    if (in.CommentEndsBefore(j)) {
      --comments;
      commentEnd = true;
    }
    if (c == '/') slashMark = true;
    out.Put(c);
    if (c != '\n') continue;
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
      out.PutBlanks(static_cast<size_t>(indentation));
    }
    if (nextIsTag) commentEnd = false;
    slashMark = false;
  }
  out.Finish();
  return true;
}

}  // namespace

XmlAlignResult FormatXml(GrowBuffer& text, size_t length, GrowBuffer& work, int32_t& indentXML,
                         size_t* resultLength) {
  *resultLength = 0;
  if (indentXML < 0 || indentXML > 20) indentXML = 2;
  if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
      !EnsureGrowBuffer(work, static_cast<int32_t>(length), 1012 + DEFAULT_BUFFER_EXTRA)) {
    return XML_ALIGN_FAILED;
  }
  size_t stripped = RemoveTagBlanks(text.data, length);
  Writer broken(work);
  if (!BreakTags(Source{text.data, stripped}, broken)) return XML_ALIGN_FAILED;
  if (indentXML == 0) {
    *resultLength = broken.length();
    return XML_ALIGN_DONE;
  }
  // The indentation pass reads the broken text from `text` and writes `work` again.
  size_t brokenLength = broken.length();
  if (!EnsureGrowBuffer(text, static_cast<int32_t>(brokenLength), 1 + DEFAULT_BUFFER_EXTRA)) {
    *resultLength = brokenLength;
    return XML_ALIGN_BREAKS_ONLY;
  }
  std::memcpy(text.data, work.data, brokenLength);
  Writer indented(work);
  if (!IndentLines(Source{text.data, brokenLength}, indentXML, indented)) return XML_ALIGN_FAILED;
  *resultLength = indented.length();
  return XML_ALIGN_DONE;
}

}  // namespace vorna

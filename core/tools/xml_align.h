#pragma once
#include <cstddef>
#include <cstdint>

#include "core/common/buffer_growth.h"

namespace vorna {

// The deepest indentation of a line, in blanks.
constexpr int32_t XML_INDENT_LIMIT = 32;

enum XmlAlignResult {
  XML_ALIGN_FAILED = 0,       // a buffer could not grow: nothing to put back
  XML_ALIGN_DONE = 1,         // the aligned text is in `work`
  XML_ALIGN_BREAKS_ONLY = 2,  // `text` could not grow for the indentation pass: `work` holds the
                              // text with its line breaks but without indentation
};

// Aligns the XML in text.data[0..length) (characters only, no parser): removes blanks and tabs
// at the start of the text and after ">" or LF, puts adjacent tags on lines of their own (CR LF;
// an element opened and closed without content, and comments, stay on one line) and indents the
// lines that start with a tag by indentXML blanks per level, at most XML_INDENT_LIMIT.
// indentXML outside 0..20 is set to 2 first; 0 means line breaks without indentation.
// Both buffers are grown as needed (`work` first to length + 1012 + 128 bytes); `text` is
// used as scratch and loses its contents. On XML_ALIGN_DONE and XML_ALIGN_BREAKS_ONLY the result
// and a terminating zero are in work.data and *resultLength holds its length; *changed (when
// given) tells whether the result differs from the text.
XmlAlignResult FormatXml(GrowBuffer& text, size_t length, GrowBuffer& work, int32_t& indentXML,
                         size_t* resultLength, bool* changed = nullptr);

}  // namespace vorna

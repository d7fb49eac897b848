#pragma once
#include <cstddef>

namespace vorna {

// Room a converted paste text needs: twice the text's length and the terminating zero.
inline size_t PasteConvertedCapacity(size_t length) { return 2 * length + 1; }

// The paste conversion of clipboard text: text[0..length) holds no zero byte (the clipboard text
// is measured up to its first zero). When it has at least two characters and a line feed without
// a carriage return before it, writes the text with every such LF turned into CR LF (CR LF pairs
// and lone CRs stay) and a terminating zero to destination (PasteConvertedCapacity bytes) and
// returns its length; otherwise returns 0 and the text is to be pasted as it is. text is not
// changed.
size_t ConvertPasteText(char* destination, const char* text, size_t length);

// The same conversion of the clipboard's Unicode form (UTF-16 units measured up to the first
// zero): with at least two units and a line feed without a carriage return before it, writes the
// text with every such LF turned into CR LF and a terminating zero to destination
// (PasteConvertedCapacity units) and returns its length; otherwise returns 0.
size_t ConvertPasteUnicode(char16_t* destination, const char16_t* text, size_t length);

}  // namespace vorna

#include "tools/line_commands.h"

#include "app/buffers.h"
#include "app/edit_view.h"
#include "app/message_boxes.h"
#include "app/view_text.h"
#include "appearance/appearance.h"
#include "core/tools/line_breaks.h"
#include "core/tools/quote_chars.h"
#include "core/tools/xml_align.h"
#include "settings/settings_state.h"

namespace {

// Space kept free between the last character of a line and the right edge of the view.
constexpr int BREAK_MARGIN = 16;

// Widths of text[0..count) in the font selected into `dc`, one measurement for the piece.
size_t MeasurePiece(HDC dc, const char* text, size_t count, int32_t limit, int32_t* extents) {
  SIZE size;
  if (!GetTextExtentExPointA(dc, text, static_cast<int>(count), 0, nullptr, extents, &size)) {
    // Nothing can be measured: the piece is taken as fitting.
    for (size_t k = 0; k < count; ++k) extents[k] = 0;
    return count;
  }
  size_t k = 0;
  while (k < count && extents[k] <= limit) ++k;
  return k;
}

}  // namespace

void InsertLineBreaks() {
  RECT client;
  GetClientRect(EditView, &client);
  int32_t widthLimit = client.right - BREAK_MARGIN;
  SaveViewPosition();
  int length = TakeViewText(EditView, TextBufferStore);
  if (length < 0) return;
  HDC dc = GetDC(EditView);
  HGDIOBJ previousFont = dc && EditFont ? SelectObject(dc, EditFont) : nullptr;
  // One pointer captured: the function object holds it in place, nothing is allocated.
  vorna::TextExtentsFunction measure = [&dc](const char* text, size_t count, int32_t limit, int32_t* extents) {
    return MeasurePiece(dc, text, count, limit, extents);
  };
  size_t resultLength = 0;
  bool done = vorna::InsertLineBreaks(TextBuffer(), static_cast<size_t>(length), widthLimit, measure,
                                      WorkBufferStore, &resultLength);
  if (dc) {
    if (previousFont) SelectObject(dc, previousFont);
    ReleaseDC(EditView, dc);
  }
  if (!done) {
    ShowMemoryError();
    return;
  }
  PutViewText(EditView, WorkBuffer());
  RestoreViewPosition();
}

void RemoveLineBreaks() {
  if (GetWindowTextLengthA(EditView) == 0) return;
  // TextBuffer holds length + 1 and the spare bytes: room for the CR LF that may be appended.
  int length = TakeViewText(EditView, TextBufferStore);
  if (length <= 0) return;
  vorna::RemoveLineBreaks(TextBuffer(), static_cast<size_t>(length));
  PutViewText(EditView, TextBuffer());
  UpdateStatusPosition();  // the caret stands at the start of the joined text
}

void RemoveQuoteChars() {
  if (GetWindowTextLengthA(EditView) == 0) return;
  int length = TakeViewText(EditView, TextBufferStore);
  if (length <= 0 || !EnsureWorkBuffer(length + 1, 0)) return;
  SaveViewPosition();
  vorna::RemoveQuoteChars(TextBuffer(), static_cast<size_t>(length), Settings.QuoteChar, WorkBuffer());
  PutViewText(EditView, WorkBuffer());
  RestoreViewPosition();
}

void AlignXmlText() {
  SaveViewPosition();
  int length = TakeViewText(EditView, TextBufferStore);
  if (length < 0) return;
  size_t resultLength = 0;
  vorna::XmlAlignResult result =
      vorna::FormatXml(TextBufferStore, static_cast<size_t>(length), WorkBufferStore, Settings.indentXML, &resultLength);
  if (result == vorna::XML_ALIGN_FAILED) {
    ShowMemoryError();
    return;
  }
  // Without room for the indentation the text still receives its line breaks.
  if (result == vorna::XML_ALIGN_BREAKS_ONLY) ShowMemoryError();
  PutViewText(EditView, WorkBuffer());
  RestoreViewPosition();
}

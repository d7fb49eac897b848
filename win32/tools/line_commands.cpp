#include "tools/line_commands.h"

#include <string_view>

#include "appearance/appearance.h"
#include "core/tools/line_breaks.h"
#include "core/tools/quote_chars.h"
#include "core/tools/xml_align.h"
#include "settings/settings_state.h"
#include "tools/font_measure.h"
#include "tools/tool_result.h"
#include "view/buffers.h"
#include "view/edit_view.h"
#include "view/message_boxes.h"
#include "view/view_text.h"

namespace {

// Space kept free between the last character of a line and the right edge of the view.
constexpr int BREAK_MARGIN = 16;

}  // namespace

void InsertLineBreaksCommand() {
  RECT client;
  GetClientRect(EditView, &client);
  int32_t widthLimit = client.right - BREAK_MARGIN;
  SaveViewPosition();
  int length = TakeViewText(EditView, TextBufferStore);
  if (length < 0) return;
  HDC dc = GetDC(EditView);
  HGDIOBJ previousFont = dc && EditFont ? SelectObject(dc, EditFont) : nullptr;
  // The font's widths are taken once; only a font whose widths do not simply add up is asked
  // for each piece. One pointer captured: the function objects hold it in place.
  vorna::CharWidthTable widths;
  vorna::TextExtentsFunction measure;
  if (TakeFontWidths(dc, &widths)) {
    measure = [&widths](const char* text, size_t count, int32_t limit, int32_t* extents) {
      return vorna::MeasureByWidths(widths, text, count, limit, extents);
    };
  } else {
    measure = [&dc](const char* text, size_t count, int32_t limit, int32_t* extents) {
      return MeasureInFont(dc, text, count, limit, extents);
    };
  }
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
  if (std::string_view(WorkBuffer(), resultLength) != std::string_view(TextBuffer(), static_cast<size_t>(length)))
    PutToolResult(WorkBuffer());
  RestoreViewPosition();
}

void RemoveLineBreaksCommand() {
  if (GetWindowTextLengthA(EditView) == 0) return;
  // TextBuffer holds length + 1 and the spare bytes: room for the CR LF that may be appended.
  int length = TakeViewText(EditView, TextBufferStore);
  if (length <= 0) return;
  if (vorna::RemoveLineBreaksChanges(TextBuffer(), static_cast<size_t>(length))) {
    vorna::RemoveLineBreaks(TextBuffer(), static_cast<size_t>(length));
    PutToolResult(TextBuffer());
  } else {
    // Already one line: the text stays, and the caret goes where the joined text would put it.
    SendMessageA(EditView, EM_SETSEL, 0, 0);
    SendMessageA(EditView, EM_SCROLLCARET, 0, 0);
  }
  UpdateStatusPosition();  // the caret stands at the start of the joined text
}

void RemoveQuoteCharsCommand() {
  if (GetWindowTextLengthA(EditView) == 0) return;
  int length = TakeViewText(EditView, TextBufferStore);
  if (length <= 0 || !EnsureWorkBuffer(length + 1, 0)) return;
  SaveViewPosition();
  // Only marks are taken away: the same length is the same text, left as it is.
  if (vorna::RemoveQuoteChars(TextBuffer(), static_cast<size_t>(length), Settings.QuoteChar, WorkBuffer()) !=
      static_cast<size_t>(length))
    PutToolResult(WorkBuffer());
  RestoreViewPosition();
}

void AlignXmlCommand() {
  SaveViewPosition();
  int length = TakeViewText(EditView, TextBufferStore);
  if (length < 0) return;
  size_t resultLength = 0;
  bool changed = false;
  vorna::XmlAlignResult result = vorna::FormatXml(TextBufferStore, static_cast<size_t>(length), WorkBufferStore,
                                                  Settings.indentXML, &resultLength, &changed);
  if (result == vorna::XML_ALIGN_FAILED) {
    ShowMemoryError();
    return;
  }
  // Without room for the indentation the text still receives its line breaks.
  if (result == vorna::XML_ALIGN_BREAKS_ONLY) ShowMemoryError();
  if (changed) PutToolResult(WorkBuffer());
  RestoreViewPosition();
}

/*
 * Prints the edit view's text. PrintCommand copies the text, takes a device context from the print
 * dialog and the font record from the view's settings, and calls PrintText. PrintText lays out the
 * pages through core before starting a job, so a layout that fails leaves no job behind. It then
 * lets core drive PrinterPages page by page. A single PrinterFont serves both sides: core measures
 * text through Function(), and each new page reselects the font. PrinterFont owns each font it
 * makes and puts the device's original font back when it is destroyed.
 */
#include "printing/printing.h"

#include <cstring>
#include <new>

#include "appearance/appearance.h"
#include "settings/settings_state.h"
#include "view/buffers.h"
#include "view/busy.h"
#include "view/edit_view.h"
#include "view/message_boxes.h"
#include "view/view_text.h"
#include "view/window_state.h"

static_assert(sizeof(PRINTDLGA) == 66, "the print dialog record of the 32-bit system");
static_assert(sizeof(DOCINFOA) == 20, "the document record of the 32-bit system");

namespace {

// The pages of a job on the printer's device context.
class PrinterPages : public vorna::PrintPageSink {
 public:
  PrinterPages(HDC dc, PrinterFont& font) : dc_(dc), font_(font) {}
  bool BeginPage(int32_t) override {
    if (StartPage(dc_) <= 0) return false;
    // StartPage may leave the device's own font selected, so the font last measured with is
    // selected again for the text of this page.
    font_.Reselect();
    return true;
  }
  bool EndPage() override { return ::EndPage(dc_) > 0; }
  void PutText(int32_t x, int32_t y, const char* text, size_t count) override {
    TextOutA(dc_, x, y, text, static_cast<int>(count));  // output errors are not reported
  }

 private:
  HDC dc_;
  PrinterFont& font_;
};

}  // namespace

PrinterFont::~PrinterFont() {
  if (!font_) return;
  // The device's original font is selected back first, because a font still selected into a device
  // context should not be deleted.
  SelectObject(dc_, original_);
  DeleteObject(font_);
}

void PrinterFont::Reselect() {
  if (font_) SelectObject(dc_, font_);
}

vorna::PrintExtent PrinterFont::Measure(int32_t height, const char* text, size_t count) {
  vorna::PrintExtent extent;
  // A font is made only when none exists or a different height is asked for; heights 40 then 40
  // reuse one font, 40 then 50 make a second.
  if (!font_ || height != height_) {
    LOGFONTA record = record_;
    record.lfHeight = height;
    record.lfWidth = 0;
    HFONT font = CreateFontIndirectA(&record);
    // If the font cannot be made, the default extent is returned and the previous font stays
    // selected.
    if (!font) return extent;
    HGDIOBJ previous = SelectObject(dc_, font);
    // The first font's SelectObject returns the device's own font, which is kept in original_;
    // each later call deletes the font made before it.
    if (font_)
      DeleteObject(font_);
    else
      original_ = previous;
    font_ = font;
    height_ = height;
  }
  SIZE size = {0, 0};
  // GetTextExtentPoint32A takes an int count, so longer counts are clamped.
  if (count > INT32_MAX) count = INT32_MAX;
  if (GetTextExtentPoint32A(dc_, text, static_cast<int>(count), &size)) {
    extent.width = size.cx;
    extent.height = size.cy;
  }
  return extent;
}

HDC ShowPrintDialog(HWND owner) {
  PRINTDLGA dialog;
  std::memset(&dialog, 0, sizeof dialog);
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.Flags = PD_RETURNDC;
  // With PD_RETURNDC the caller owns the returned device context; PrintCommand deletes it with
  // DeleteDC.
  if (PrintDlgA(&dialog) != 1) return nullptr;
  // Only the device context is wanted from the dialog.
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
  return dialog.hDC;
}

void PrintFontRecord(LOGFONTA* record, int32_t* sizeSetting) {
  *record = ToLogFont(SpecialFontActive ? Settings.SpecialFont : Settings.DefaultFont);
  *sizeSetting = SpecialFontActive ? Settings.SpecialFontSize : Settings.DefaultFontSize;
}

vorna::PrintSetUp SetUpPrinterLayout(HDC dc, PrinterFont& font, int32_t sizeSetting, vorna::PrintLayout* layout) {
  // Passes the printable width and height in device pixels, the vertical pixels per inch, and the
  // font size derived from the setting.
  return vorna::SetUpPrintLayout(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES),
                                 GetDeviceCaps(dc, LOGPIXELSY), vorna::PrintFontSize(sizeSetting),
                                 font.Function(), layout);
}

bool PrintText(HDC dc, const LOGFONTA& record, int32_t sizeSetting, const char* text, size_t length,
               int32_t lineCount) {
  if (lineCount < 1) return false;
  PrinterFont font(dc, record);
  vorna::PrintLayout layout;
  // A page that cannot be laid out prints nothing: no job is started for it.
  if (SetUpPrinterLayout(dc, font, sizeSetting, &layout) != vorna::PrintSetUp::Ready) return false;
  DOCINFOA info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  info.lpszDocName = PRINT_DOC_NAME;
  if (StartDocA(dc, &info) <= 0) return false;
  // The result starts as a failure, so a bad_alloc thrown in PrintPages ends in AbortDoc.
  vorna::PrintResult result = vorna::PrintResult::PageFailed;
  try {
    PrinterPages pages(dc, font);
    result = vorna::PrintPages(text, length, lineCount, layout, font.Function(), pages);
  } catch (const std::bad_alloc&) {
    ShowMemoryError();
  }
  // A job with a page that failed is abandoned as a whole, not left open or half ended.
  if (result != vorna::PrintResult::Printed) {
    AbortDoc(dc);
    return false;
  }
  return EndDoc(dc) > 0;
}

void PrintCommand() {
  if (GetWindowTextLengthA(EditView) <= 0) return;
  HDC dc = ShowPrintDialog(MainWindow);
  if (!dc) return;
  BusyScope busy(BusyWork::Working);
  // A negative length means the text could not be copied; in that case nothing is printed, but the
  // device context is still deleted.
  int length = TakeViewText(EditView, WorkBufferStore);
  if (length >= 0) {
    LOGFONTA record;
    int32_t sizeSetting = 0;
    PrintFontRecord(&record, &sizeSetting);
    int32_t lineCount = static_cast<int32_t>(SendMessageA(EditView, EM_GETLINECOUNT, 0, 0));
    PrintText(dc, record, sizeSetting, WorkBuffer(), static_cast<size_t>(length), lineCount);
  }
  // Reached on every path after the dialog returned a device context.
  DeleteDC(dc);
  SetFocus(EditView);
}

// Printing the text: the system's print dialog gives the printer, core lays out the pages, this
// side measures and draws on the printer's device context.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "core/printing/print_layout.h"

// The document name of every print job.
constexpr char PRINT_DOC_NAME[] = "Printing ...";

// The Print command: prints the whole text of EditView on the printer chosen in the print
// dialog. An empty text opens no dialog; Cancel prints nothing; a job whose pages cannot all be
// printed is abandoned.
void PrintCommand();

// The print dialog, starting with the default printer: the chosen printer's device context,
// or null when the dialog is cancelled.
HDC ShowPrintDialog(HWND owner);

// The font record of the edit view (the special font when it is in use, else the default font)
// and its size setting, from which the printing font is made.
void PrintFontRecord(LOGFONTA* record, int32_t* sizeSetting);

// Measures texts in the printing font on a device context, making the font of each height asked
// for and keeping it selected until another height is asked for.
class PrinterFont {
 public:
  PrinterFont(HDC dc, const LOGFONTA& record) : dc_(dc), record_(record) {}
  ~PrinterFont();
  PrinterFont(const PrinterFont&) = delete;
  PrinterFont& operator=(const PrinterFont&) = delete;

  vorna::PrintExtent Measure(int32_t height, const char* text, size_t count);
  vorna::PrintMeasureFunction Function() {
    return [this](int32_t height, const char* text, size_t count) { return Measure(height, text, count); };
  }
  // Selects the font last made again (a new page may start with the device's own).
  void Reselect();

 private:
  HDC dc_;
  LOGFONTA record_;
  HFONT font_ = nullptr;
  HGDIOBJ original_ = nullptr;
  int32_t height_ = 0;
};

// The page layout on the device context: margins from its size, the font scaled to it.
vorna::PrintSetUp SetUpPrinterLayout(HDC dc, PrinterFont& font, int32_t sizeSetting, vorna::PrintLayout* layout);

// Prints text[0..length) with lineCount lines as one job named PRINT_DOC_NAME: the job is ended
// when every page was printed and abandoned (AbortDoc) otherwise. False when nothing was printed.
bool PrintText(HDC dc, const LOGFONTA& record, int32_t sizeSetting, const char* text, size_t length,
               int32_t lineCount);

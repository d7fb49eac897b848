#include "appearance/appearance.h"

#include <commdlg.h>

#include <cstring>

#include "app/app_state.h"
#include "app/edit_view.h"
#include "core/common/highlight.h"
#include "core/search/find_text.h"
#include "documents/document_state.h"
#include "resources/resource.h"
#include "search/search_state.h"

COLORREF BackgroundColor;
COLORREF TextColor;
COLORREF BackgroundCustomColors[16];
COLORREF TextCustomColors[16];
HBRUSH BackgroundBrush;
LOGFONTA DefaultFont;
LOGFONTA SpecialFont;
int DefaultFontSize;
int SpecialFontSize;
HFONT EditFont;
bool SpecialFontActive;
bool SpecialFontActivePrevious;
char FileTypes[256];
bool NfoDizFile;

void SetDefaultCustomColors() {
  static const COLORREF background[15] = {13434879, 10514224, 12255232, 10374663, 8421376,
                                           5737262,  14811135, 8380415,  10079436, 12382400,
                                           16578242, 16697540, 11403263, 5645313,  8019741};
  for (int i = 0; i < 15; ++i) BackgroundCustomColors[i] = background[i];
  TextCustomColors[0] = 6842368;
  TextCustomColors[1] = 16777215;
}

void ApplyHighlightRule() {
  BackgroundColor = vorna::AvoidHighlightColor(BackgroundColor, GetSysColor(COLOR_HIGHLIGHT));
}

void SetBuiltInAppearance() {
  BackgroundColor = 13434879;
  ApplyHighlightRule();
  TextColor = 6842368;
  SetDefaultCustomColors();
  std::memset(&SpecialFont, 0, sizeof SpecialFont);
  std::memset(&DefaultFont, 0, sizeof DefaultFont);
  GetObjectA(GetStockObject(OEM_FIXED_FONT), sizeof SpecialFont, &SpecialFont);
  GetObjectA(GetStockObject(SYSTEM_FIXED_FONT), sizeof DefaultFont, &DefaultFont);
  SpecialFontSize = 120;
  DefaultFontSize = 195;
}

void InitAppearanceState() {
  std::memset(BackgroundCustomColors, 0, sizeof BackgroundCustomColors);
  std::memset(TextCustomColors, 0, sizeof TextCustomColors);
  BackgroundBrush = nullptr;
  EditFont = nullptr;
  SpecialFontActive = SpecialFontActivePrevious = false;
  FileTypes[0] = 0;
  std::strcpy(FileTypes, "log,nfo,diz,pad");
  NfoDizFile = false;
  SetBuiltInAppearance();
}

bool IsSpecialFontFile(const char* path) {
  if (!path || !*path) return false;
  NfoDizFile = false;
  const char* dot = std::strrchr(path, '.');
  if (!dot || !dot[1]) return false;
  const char* ext = dot + 1;
  size_t n = std::strlen(ext);
  if (n == 3 && (lstrcmpiA(ext, "nfo") == 0 || lstrcmpiA(ext, "diz") == 0)) NfoDizFile = true;
  // A match counts only as a whole entry of the list; otherwise the search goes on after it.
  for (const char* match = vorna::FindNoCase(FileTypes, ext, CaseFoldTable); match;
       match = vorna::FindNoCase(match + 1, ext, CaseFoldTable)) {
    bool startOk = match == FileTypes || match[-1] == ',' || match[-1] == ' ';
    bool endOk = match[n] == 0 || match[n] == ',';
    if (startOk && endOk) return true;
  }
  return false;
}

void RepaintEditView() {
  InvalidateRect(EditView, nullptr, TRUE);
  ShowWindow(EditView, SW_SHOWNORMAL);
}

void ApplyBackgroundColor() {
  HBRUSH old = BackgroundBrush;
  BackgroundBrush = CreateSolidBrush(BackgroundColor);
  if (old) DeleteObject(old);
  InvalidateRect(EditView, nullptr, TRUE);
}

void ApplyEditFont(HWND view) {
  HFONT old = EditFont;
  EditFont = CreateFontIndirectA(SpecialFontActive ? &SpecialFont : &DefaultFont);
  SendMessageA(view, WM_SETFONT, reinterpret_cast<WPARAM>(EditFont), FALSE);
  if (old) DeleteObject(old);
  SpecialFontActivePrevious = SpecialFontActive;
}

void InitEditFonts(HWND view) {
  if (!SpecialFont.lfFaceName[0]) GetObjectA(GetStockObject(OEM_FIXED_FONT), sizeof SpecialFont, &SpecialFont);
  if (!DefaultFont.lfFaceName[0]) GetObjectA(GetStockObject(SYSTEM_FIXED_FONT), sizeof DefaultFont, &DefaultFont);
  LOGFONTA* record = SpecialFontActive ? &SpecialFont : &DefaultFont;
  EditFont = CreateFontIndirectA(record);
  if (EditFont) GetObjectA(EditFont, sizeof *record, record);
  SendMessageA(view, WM_SETFONT, reinterpret_cast<WPARAM>(EditFont), FALSE);
  SpecialFontActivePrevious = SpecialFontActive;
}

LRESULT OnCtlColor(HDC dc) {
  if (!BackgroundBrush) BackgroundBrush = CreateSolidBrush(BackgroundColor);
  SetBkColor(dc, BackgroundColor);
  SelectObject(dc, BackgroundBrush);
  SetTextColor(dc, TextColor);
  if (GetForegroundWindow() == MainWindow && EditView && IsWindow(EditView)) SetFocus(EditView);
  return reinterpret_cast<LRESULT>(BackgroundBrush);
}

static bool ChooseColorInto(COLORREF* color, COLORREF* custom) {
  CHOOSECOLORA choose;
  std::memset(&choose, 0, sizeof choose);
  choose.lStructSize = 36;
  choose.hwndOwner = MainWindow;
  choose.lpCustColors = custom;
  if (!ChooseColorA(&choose)) return false;
  *color = choose.rgbResult;
  return true;
}

void ChooseBackgroundColorCommand() {
  if (ChooseColorInto(&BackgroundColor, BackgroundCustomColors)) ApplyBackgroundColor();
}

void ChooseTextColorCommand() {
  if (ChooseColorInto(&TextColor, TextCustomColors)) RepaintEditView();
}

static bool ChooseFontInto(LOGFONTA* record, int* size) {
  CHOOSEFONTA choose;
  std::memset(&choose, 0, sizeof choose);
  choose.lStructSize = 60;
  choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  choose.lpLogFont = record;
  if (!ChooseFontA(&choose)) return false;
  *size = choose.iPointSize * 2;
  return true;
}

void ChooseDefaultFontCommand() {
  if (!ChooseFontInto(&DefaultFont, &DefaultFontSize)) return;
  if (!SpecialFontActive) {
    ApplyEditFont(EditView);
    RepaintEditView();
  }
}

void ChooseSpecialFontCommand() {
  if (!ChooseFontInto(&SpecialFont, &SpecialFontSize)) return;
  SpecialFontActive = IsSpecialFontFile(DocumentPath);
  if (SpecialFontActive) {
    ApplyEditFont(EditView);
    RepaintEditView();
  }
}

static INT_PTR CALLBACK FileTypesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) try {
  switch (message) {
    case WM_INITDIALOG:
      SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(TrayIconHandle));
      SetDlgItemTextA(dialog, IDC_TEXT, FileTypes);
      SetFocus(GetDlgItem(dialog, IDC_TEXT));
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        GetDlgItemTextA(dialog, IDC_TEXT, FileTypes, 255);
        EndDialog(dialog, 1);
      } else if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
      }
      return FALSE;
  }
  return FALSE;
} catch (...) {
  return FALSE;
}

void SpecialTypesCommand() {
  if (!DialogBoxParamA(AppInstance, "FONTEXTDLG", MainWindow, FileTypesDialogProc, 0)) return;
  bool before = SpecialFontActive;
  SpecialFontActive = IsSpecialFontFile(DocumentPath);
  if (SpecialFontActive || SpecialFontActive != before) {
    ApplyEditFont(EditView);
    RepaintEditView();
  }
}

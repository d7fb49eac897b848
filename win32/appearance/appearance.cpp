/*
 * Turns the colour and font settings into the brush and font that the edit view draws with.
 * BackgroundBrush and EditFont are owned here: a replacement is created before the old object is
 * deleted. SpecialFontActive chooses between Settings.SpecialFont and Settings.DefaultFont, and
 * IsSpecialFontFile sets it from the document's extension matched against the Settings.FileTypes
 * list. The Options commands run a common dialog and store the choice in Settings. They re-apply
 * it only when it changes what the view shows now.
 */
#include "appearance/appearance.h"

#include <commdlg.h>

#include <cstring>

#include "core/common/highlight.h"
#include "core/search/find_text.h"
#include "resources/resource.h"
#include "settings/process_values.h"
#include "settings/settings_state.h"
#include "view/document_state.h"
#include "view/edit_view.h"
#include "view/window_state.h"

HBRUSH BackgroundBrush;
HFONT EditFont;
bool SpecialFontActive;
bool NfoDizFile;

void ApplyHighlightRule() {
  Settings.BackgroundColor = vorna::AvoidHighlightColor(Settings.BackgroundColor, GetSysColor(COLOR_HIGHLIGHT));
}

void InitAppearanceState() {
  BackgroundBrush = nullptr;
  EditFont = nullptr;
  SpecialFontActive = false;
  NfoDizFile = false;
}

// Example: with FileTypes "nfo, diz,asc" and the path "a.DIZ", ext is "DIZ" and n is 3, so
// NfoDizFile is set. The match of "diz" has a space before it and ',' after it, so the result is
// true. For "read.me" against "readme", the match "me" has 'd' before it and is rejected.
bool IsSpecialFontFile(const char* path) {
  if (!path || !*path) return false;
  // Reset only for a non-empty path, so an empty or null path leaves the earlier value.
  NfoDizFile = false;
  const char* dot = std::strrchr(path, '.');
  if (!dot || !dot[1]) return false;
  const char* ext = dot + 1;
  size_t n = std::strlen(ext);
  if (n == 3 && (lstrcmpiA(ext, "nfo") == 0 || lstrcmpiA(ext, "diz") == 0)) NfoDizFile = true;
  // A match counts only as a whole entry of the list; otherwise the search goes on after it.
  for (const char* match = vorna::FindNoCase(Settings.FileTypes, ext, CaseFoldTable); match;
       match = vorna::FindNoCase(match + 1, ext, CaseFoldTable)) {
    // match[-1] is read only when the match is past the start of the list.
    bool startOk = match == Settings.FileTypes || match[-1] == ',' || match[-1] == ' ';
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
  BackgroundBrush = CreateSolidBrush(Settings.BackgroundColor);
  if (old) DeleteObject(old);
  InvalidateRect(EditView, nullptr, TRUE);
}

// The font the edit view shows now.
static vorna::FontRecord& ActiveFont() { return SpecialFontActive ? Settings.SpecialFont : Settings.DefaultFont; }

// The new font reaches the view before the old one is deleted, so the view is never left holding a
// deleted font.
void ApplyEditFont(HWND view) {
  HFONT old = EditFont;
  LOGFONTA font = ToLogFont(ActiveFont());
  EditFont = CreateFontIndirectA(&font);
  SendMessageA(view, WM_SETFONT, reinterpret_cast<WPARAM>(EditFont), FALSE);
  if (old) DeleteObject(old);
}

void InitEditFonts(HWND view) {
  // Missing face names are filled from the stock OEM and system fixed fonts before the font is
  // created.
  if (!Settings.SpecialFont.faceName[0] || !Settings.DefaultFont.faceName[0]) {
    vorna::SettingsEnvironment stock = AppearanceEnvironment();
    if (!Settings.SpecialFont.faceName[0]) Settings.SpecialFont = stock.OemFixedFont;
    if (!Settings.DefaultFont.faceName[0]) Settings.DefaultFont = stock.SystemFixedFont;
  }
  LOGFONTA font = ToLogFont(ActiveFont());
  EditFont = CreateFontIndirectA(&font);
  // The active record is read back from the created font, so what is saved describes the font in
  // use.
  if (EditFont && GetObjectA(EditFont, sizeof font, &font)) ActiveFont() = ToFontRecord(font);
  SendMessageA(view, WM_SETFONT, reinterpret_cast<WPARAM>(EditFont), FALSE);
}

LRESULT OnCtlColor(HDC dc) {
  // WM_CTLCOLOR can arrive before any brush exists; the brush is made here once and kept for later
  // messages.
  if (!BackgroundBrush) BackgroundBrush = CreateSolidBrush(Settings.BackgroundColor);
  SetBkColor(dc, Settings.BackgroundColor);
  SelectObject(dc, BackgroundBrush);
  SetTextColor(dc, Settings.TextColor);
  // Focus is moved only while the main window is in the foreground, so painting never takes focus
  // away from another window.
  if (GetForegroundWindow() == MainWindow && EditView && IsWindow(EditView)) SetFocus(EditView);
  return reinterpret_cast<LRESULT>(BackgroundBrush);
}

static bool ChooseColorInto(uint32_t* color, uint32_t* custom) {
  CHOOSECOLORA choose;
  std::memset(&choose, 0, sizeof choose);
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = MainWindow;
  static_assert(sizeof(COLORREF) == sizeof(uint32_t), "a colour of the settings is a COLORREF");
  // The dialog edits the custom colours kept in Settings in place, so they last from one use of
  // the dialog to the next.
  choose.lpCustColors = reinterpret_cast<COLORREF*>(custom);
  if (!ChooseColorA(&choose)) return false;
  *color = choose.rgbResult;
  return true;
}

void ChooseBackgroundColorCommand() {
  if (ChooseColorInto(&Settings.BackgroundColor, Settings.BackgroundCustomColors)) ApplyBackgroundColor();
}

void ChooseTextColorCommand() {
  if (ChooseColorInto(&Settings.TextColor, Settings.TextCustomColors)) RepaintEditView();
}

// The dialog writes into its record while the user picks, so it works on a copy: only OK
// changes the font (and what is saved at exit).
static bool ChooseFontInto(vorna::FontRecord* record, int32_t* size) {
  LOGFONTA font = ToLogFont(*record);
  CHOOSEFONTA choose;
  std::memset(&choose, 0, sizeof choose);
  choose.lStructSize = sizeof choose;
  choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  choose.lpLogFont = &font;
  if (!ChooseFontA(&choose)) return false;
  *record = ToFontRecord(font);
  *size = choose.iPointSize * 2;
  return true;
}

void ChooseDefaultFontCommand() {
  if (!ChooseFontInto(&Settings.DefaultFont, &Settings.DefaultFontSize)) return;
  // The default font is re-applied only when it is the font shown; otherwise it waits until a
  // document needs it.
  if (!SpecialFontActive) {
    ApplyEditFont(EditView);
    RepaintEditView();
  }
}

void ChooseSpecialFontCommand() {
  if (!ChooseFontInto(&Settings.SpecialFont, &Settings.SpecialFontSize)) return;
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
      SetDlgItemTextA(dialog, IDC_TEXT, Settings.FileTypes);
      SetFocus(GetDlgItem(dialog, IDC_TEXT));
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // One byte is left spare below the buffer's end.
        GetDlgItemTextA(dialog, IDC_TEXT, Settings.FileTypes, sizeof Settings.FileTypes - 1);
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
  // A zero result (Cancel) means the list is unchanged, so nothing needs re-checking.
  if (!DialogBoxParamA(AppInstance, "FONTEXTDLG", MainWindow, FileTypesDialogProc, 0)) return;
  bool before = SpecialFontActive;
  SpecialFontActive = IsSpecialFontFile(DocumentPath);
  // Re-applied when the special font is now active, or when it has just been switched off so that
  // the default font returns; nothing happens when it was off and stays off.
  if (SpecialFontActive || SpecialFontActive != before) {
    ApplyEditFont(EditView);
    RepaintEditView();
  }
}

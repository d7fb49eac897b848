// Colours and fonts of the edit view.
#pragma once
#include <windows.h>

extern COLORREF BackgroundColor;
extern COLORREF TextColor;
extern COLORREF BackgroundCustomColors[16];
extern COLORREF TextCustomColors[16];
extern HBRUSH BackgroundBrush;
extern LOGFONTA DefaultFont;
extern LOGFONTA SpecialFont;
extern int DefaultFontSize;  // twentieths of a point
extern int SpecialFontSize;
extern HFONT EditFont;
extern bool SpecialFontActive;
extern bool SpecialFontActivePrevious;  // the value EditFont was last made for
extern char FileTypes[256];
extern bool NfoDizFile;

// Clears the records and tables, then sets the built-in colours, custom colours and fonts.
void InitAppearanceState();
// The built-in colours, custom colours, fonts and sizes (the values Set Default Settings restores).
void SetBuiltInAppearance();
void SetDefaultCustomColors();
// Moves a background colour equal to the system's highlight colour away from it.
void ApplyHighlightRule();

bool IsSpecialFontFile(const char* path);
void ApplyBackgroundColor();
void RepaintEditView();
void ApplyEditFont(HWND view);
void InitEditFonts(HWND view);
// WM_CTLCOLOR* of the main window: returns the brush.
LRESULT OnCtlColor(HDC dc);

// Commands of the Options > Edit menu.
void ChooseBackgroundColorCommand();
void ChooseTextColorCommand();
void ChooseDefaultFontCommand();
void ChooseSpecialFontCommand();
void SpecialTypesCommand();

// Colours and fonts of the edit view.
#pragma once
#include <windows.h>

// The colours, custom colours, fonts, font sizes and special file types are settings
// (settings/settings_state.h); these are what the window makes of them.
extern HBRUSH BackgroundBrush;
extern HFONT EditFont;
extern bool SpecialFontActive;
extern bool NfoDizFile;

// Sets every value above to its value before start-up.
void InitAppearanceState();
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

#include "view/message_boxes.h"

#include "resources/resource.h"
#include "settings/settings_state.h"
#include "view/window_state.h"

void ResourceMessageBox(HWND owner, UINT textId, UINT captionId, UINT style) {
  char text[128] = "";
  char caption[128] = "";
  HINSTANCE module = owner ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE)) : nullptr;
  if (!module) module = AppInstance ? AppInstance : GetModuleHandleA(nullptr);
  LoadStringA(module, textId, text, sizeof text);
  LoadStringA(module, captionId, caption, sizeof caption);
  MessageBoxA(owner, text, caption, style);
}

int InfoBox(const char* text) { return MessageBoxA(MainWindow, text, Settings.ProgramCaption, MB_ICONINFORMATION); }

int CaptionBox(const char* text, UINT style) { return MessageBoxA(MainWindow, text, Settings.ProgramCaption, style); }

void ShowMemoryError() { ResourceMessageBox(MainWindow, IDS_MEMORY_ERROR, IDS_MEMORY_ERROR, MB_ICONERROR); }

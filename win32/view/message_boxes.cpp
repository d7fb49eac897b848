/*
 * Shows the program's message boxes over the main window, with the program caption unless another
 * caption is given.
 */
#include "view/message_boxes.h"

#include "resources/resource.h"
#include "settings/settings_state.h"
#include "view/window_state.h"

int CaptionBox(const char* text, UINT style, const char* caption) {
  return MessageBoxA(MainWindow, text, caption ? caption : Settings.ProgramCaption, style);
}

int InfoBox(const char* text) { return CaptionBox(text, MB_ICONINFORMATION); }

void ShowMemoryError() {
  // A string of the string table, 128 characters at most.
  HINSTANCE module =
      MainWindow ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(MainWindow, GWLP_HINSTANCE)) : nullptr;
  // Before the main window exists, the module comes from AppInstance or the running executable.
  if (!module) module = AppInstance ? AppInstance : GetModuleHandleA(nullptr);
  char text[128] = "";
  LoadStringA(module, IDS_MEMORY_ERROR, text, sizeof text);
  // The loaded text serves as both message and caption.
  CaptionBox(text, MB_ICONERROR, text);
}

#include <windows.h>

#include "app/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
  RestrictDllSearch();  // before any window or dialog
  if (!StartVorna(instance, commandLine, show)) return 0;
  return RunMessageLoop();
}

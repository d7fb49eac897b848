#include <windows.h>

#include "app/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
  if (!StartVorna(instance, commandLine, show)) return 0;
  return RunMessageLoop();
}

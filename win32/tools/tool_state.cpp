/*
 * Defines the tools' process-wide values and resets them for start-up.
 */
#include "tools/tool_state.h"

char Base64OutputPath[PATH_BUFFER];
int CharTableMode;

void InitToolState() {
  Base64OutputPath[0] = 0;
  CharTableMode = 0;
}

#include "tools/tool_state.h"

char Base64OutputPath[PATH_BUFFER];

void InitToolState() { Base64OutputPath[0] = 0; }

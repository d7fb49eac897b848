/*
 * Defines CharTableMode, the character table's numbering state.
 */
#include "tools/tool_commands.h"

int CharTableMode;

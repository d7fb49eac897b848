// Menu texts of the tools that follow the settings: the Insert menu's entries show their insert
// strings, the Decode menu's Rotate13 entry names the program AppF4 sets.
#pragma once

void BuildInsertMenuLabels();
void SetRotate13Label();

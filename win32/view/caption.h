// The main window's caption and status part 0, which name the document.
#pragma once

// Caption of the main window and status part 0 from the document path.
void UpdateCaption(const char* path);

// The main window's caption and status part 0, which name the document, and status part 2, which
// names its encoding.
#pragma once

// Caption of the main window and status part 0 from the document path; part 2 as below.
void UpdateCaption(const char* path);
// Status part 2: the document's encoding.
void ShowEncodingStatus();

// New Window, Explorer on the document's folder, file properties, the computer name.
#pragma once
#include <windows.h>

void NewWindowCommand();
void ExploreDocumentFolder();
void ShowFileProperties(const char* path);
bool ReadComputerName(char* out);

// Hands a file too large for this system to the alternative editor (AppF7F8); an empty view
// closes the window then.
void HandOffLargeFile(const char* path);

// New Window, Explorer on the document's folder, file properties, the computer name.
#pragma once
#include <windows.h>

void OpenNewWindow();
void ExploreDocumentFolder();
void ShowFileProperties(const char* path);
bool ReadComputerName(char* out);

// Saving the edit view's text to a file.
#pragma once

enum class SaveMode {
  ToPath,          // to the path given; asks for a name when it is empty
  AskName,         // Save As: always asks for a name
  ChooseNameOnly,  // only asks for a name into the path; nothing is written
};

// 1 when written (or, with ChooseNameOnly, a name chosen); 0 when declined, cancelled or failed.
// path holds PATH_BUFFER bytes and receives a chosen name.
int SaveDocument(char* path, SaveMode mode);

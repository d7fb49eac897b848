// Saving the edit view's text to a file.
#pragma once

enum class SaveMode {
  ToPath,          // to the path given; asks for a name when it is empty
  AskName,         // Save As: always asks for a name
  ChooseNameOnly,  // only asks for a name into the path; nothing is written
};

// What a save did.
struct SaveOutcome {
  bool saved = false;                // written (or, with ChooseNameOnly, a name chosen); not when
                                     // declined, cancelled or failed
  bool settingsFileWritten = false;  // the file written is the settings file
};

// path holds PATH_BUFFER bytes and receives a chosen name.
SaveOutcome SaveDocument(char* path, SaveMode mode);

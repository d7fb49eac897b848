// A modified text survives the program's crash: it is written to a recovery file, which the
// next start names. The program never deletes recovery files.
#pragma once
#include <cstddef>

// Sets the filter that runs when the program crashes: it writes the edit view's text, when
// modified, in the document's line-ending format to "Vorna recovered YYYY-MM-DD HH-MM-SS.txt"
// beside the settings file, or in the system's temporary folder when that folder takes no file,
// and touches nothing else. It takes no memory from the heap, which the crash may have damaged.
void InstallCrashRecovery();

// Fills list with the full paths of the recovery files beside the settings file and in the
// temporary folder, one per line, as far as size allows; false when there are none.
bool FindRecoveryFiles(char* list, size_t size);


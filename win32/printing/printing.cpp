#include "printing/printing.h"

// Printing comes with its own work; until then the command does nothing.
void PrintCommand() {}

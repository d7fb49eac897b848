#include "printing/printing.h"

void PrintCommand() {}

// Printing the text.
#pragma once

void PrintCommand();

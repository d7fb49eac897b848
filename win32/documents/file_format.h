// File > Format: the document's line endings, PC (CR LF) or Linux (LF), as saving writes them.
#pragma once

// The format menu's check marks.
void CheckFormatMenu(bool linux);

void FormatPcCommand();
void FormatLinuxCommand();

// The document shown in the edit view: its file and the format it is saved in.
#pragma once
#include "settings/process_values.h"

extern char DocumentPath[PATH_BUFFER];
extern bool LinuxFlag;
extern bool NulFlag;

void InitDocumentState();

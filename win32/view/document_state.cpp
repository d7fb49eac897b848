#include "view/document_state.h"

char DocumentPath[PATH_BUFFER];
bool LinuxFlag;
bool NulFlag;

void InitDocumentState() {
  DocumentPath[0] = 0;
  LinuxFlag = NulFlag = false;
}

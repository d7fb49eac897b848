#include "documents/file_format.h"

#include "resources/resource.h"
#include "view/document_state.h"
#include "view/window_state.h"

void CheckFormatMenu(bool linux) {
  CheckMenuItem(MainMenu, IDM_FORMAT_LINUX, MF_BYCOMMAND | (linux ? MF_CHECKED : MF_UNCHECKED));
  CheckMenuItem(MainMenu, IDM_FORMAT_PC, MF_BYCOMMAND | (linux ? MF_UNCHECKED : MF_CHECKED));
}

void FormatPcCommand() {
  LinuxFlag = false;
  CheckFormatMenu(LinuxFlag);
}

void FormatLinuxCommand() {
  LinuxFlag = true;
  CheckFormatMenu(LinuxFlag);
}

/*
 * Keeps the Format menu's check marks in step with the document's line endings and encoding, and
 * sets both from the menu's commands. Each command writes the shared flag first and then redraws
 * every mark from the flags through CheckFormatMenu.
 */
#include "documents/file_format.h"

#include "resources/resource.h"
#include "view/caption.h"
#include "view/document_state.h"
#include "view/window_state.h"

namespace {

// The menu items in the order of vorna::TextEncoding.
const UINT EncodingItems[] = {IDM_ENCODING_ANSI, IDM_ENCODING_UTF8, IDM_ENCODING_UTF8_SIGNATURE,
                              IDM_ENCODING_UTF16_LE, IDM_ENCODING_UTF16_BE};

}  // namespace

void CheckFormatMenu(bool linux) {
  CheckMenuItem(MainMenu, IDM_FORMAT_LINUX, MF_BYCOMMAND | (linux ? MF_CHECKED : MF_UNCHECKED));
  CheckMenuItem(MainMenu, IDM_FORMAT_PC, MF_BYCOMMAND | (linux ? MF_UNCHECKED : MF_CHECKED));
  // The numeric value of DocumentEncoding indexes EncodingItems, so the enum's order and this
  // array must stay aligned.
  CheckMenuRadioItem(MainMenu, IDM_ENCODING_ANSI, IDM_ENCODING_UTF16_BE,
                     EncodingItems[static_cast<int>(DocumentEncoding)], MF_BYCOMMAND);
}

void FormatPcCommand() {
  LinuxFlag = false;
  CheckFormatMenu(LinuxFlag);
}

void FormatLinuxCommand() {
  LinuxFlag = true;
  CheckFormatMenu(LinuxFlag);
}

void EncodingCommand(unsigned id) {
  // An id that is not in the list changes nothing.
  for (size_t i = 0; i < sizeof EncodingItems / sizeof EncodingItems[0]; ++i) {
    if (EncodingItems[i] != id) continue;
    DocumentEncoding = static_cast<vorna::TextEncoding>(i);
    Utf8AsBytesFlag = false;
    CheckFormatMenu(LinuxFlag);
    ShowEncodingStatus();
  }
}

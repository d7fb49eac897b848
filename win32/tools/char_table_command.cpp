// Print Chars: the character table of the font in use, as a new unnamed text.
#include <cstring>
#include <string>

#include "appearance/appearance.h"
#include "core/tools/char_table.h"
#include "documents/file_format.h"
#include "settings/settings_state.h"
#include "tools/tool_commands.h"
#include "tools/tool_state.h"
#include "view/caption.h"
#include "view/document_state.h"
#include "view/edit_view.h"
#include "view/message_boxes.h"
#include "view/view_text.h"

namespace {

// Shows the table in the numbering CharTableMode asks for (odd decimal, even hexadecimal).
void BuildCharTable(const vorna::FontRecord& font) {
  if (CharTableMode == 0) CharTableMode = 1;
  char face[sizeof font.faceName + 1];
  std::memcpy(face, font.faceName, sizeof font.faceName);
  face[sizeof font.faceName] = 0;
  CharUpperBuffA(face, static_cast<DWORD>(std::strlen(face)));
  std::string table;
  try {
    table = vorna::BuildCharTableText(face, CharTableMode % 2 != 0);
  } catch (const std::bad_alloc&) {
    ShowMemoryError();
    return;
  }
  ViewTextPut how;
  how.modified = ModifiedMark::Clear;
  PutViewText(EditView, table.c_str(), how);
  ShowWindow(EditView, SW_SHOWNORMAL);
  UpdateStatusPosition();
  NulFlag = false;
}

}  // namespace

void PrintCharsCommand() {
  LinuxFlag = false;
  ResetDocumentEncoding();
  CheckFormatMenu(LinuxFlag);
  DocumentPath[0] = Settings.DocumentTitle[0] = 0;
  UpdateCaption(DocumentPath);
  BuildCharTable(SpecialFontActive ? Settings.SpecialFont : Settings.DefaultFont);
}

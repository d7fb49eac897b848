// Write to stdout: the whole text in the document's line-end format on standard output.
#include "core/documents/line_endings.h"
#include "tools/tool_commands.h"
#include "view/buffers.h"
#include "view/document_state.h"
#include "view/edit_view.h"
#include "view/view_text.h"

void StdoutCommand() {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  // A program started without standard output has a null handle; nothing is written then.
  if (out == INVALID_HANDLE_VALUE || out == nullptr) return;
  int copied = TakeViewText(EditView, WorkBufferStore);
  if (copied < 0) return;
  const char* data = WorkBuffer();
  DWORD size = static_cast<DWORD>(copied);
  if (LinuxFlag) size = static_cast<DWORD>(vorna::ConvertToLf(WorkBuffer(), WorkBuffer(), static_cast<size_t>(copied)));
  DWORD written = 0;
  WriteFile(out, data, size, &written, nullptr);
  // Closing lets a reader at the other end of a pipe see the end. The handle is forgotten too:
  // its value may be given to a file opened later, which a second write must not reach.
  CloseHandle(out);
  SetStdHandle(STD_OUTPUT_HANDLE, nullptr);
}

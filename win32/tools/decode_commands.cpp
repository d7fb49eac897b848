#include "tools/decode_commands.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/tools/base64.h"
#include "core/tools/hex_decode.h"
#include "core/tools/line_buffer.h"
#include "documents/safe_write.h"
#include "documents/save.h"
#include "settings/process_values.h"
#include "tools/tool_result.h"
#include "tools/tool_state.h"
#include "view/buffers.h"
#include "view/busy.h"
#include "view/edit_view.h"
#include "view/message_boxes.h"
#include "view/view_text.h"

namespace {

// Line `line` of EditView, at most LINE_BUFFER_SIZE - 1 characters of it, zero-terminated.
// Returns the number of characters read.
size_t ReadViewLine(int line, char (&buffer)[vorna::LINE_BUFFER_SIZE]) {
  buffer[0] = 0;
  if (line < 0 || line >= SendMessageA(EditView, EM_GETLINECOUNT, 0, 0)) return 0;
  WORD room = vorna::LINE_BUFFER_SIZE - 1;
  std::memcpy(buffer, &room, sizeof room);
  LRESULT read = SendMessageA(EditView, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer));
  size_t count = read > 0 ? static_cast<size_t>(read) : 0;
  if (count > vorna::LINE_BUFFER_SIZE - 1) count = vorna::LINE_BUFFER_SIZE - 1;
  buffer[count] = 0;
  return count;
}

void ShowCannotWriteOutput() {
  char text[64];
  std::snprintf(text, sizeof text, "%s !", "Cannot write to file");
  InfoBox(text);
}

// Base64 to File: the one block at the start of text[0..length) goes, decoded, into a file the
// user chooses. The text and the view stay as they are.
void SaveBase64ToFile(const char* text, int length) {
  if (length <= 0) return;
  if (!SaveDocument(Base64OutputPath, SaveMode::ChooseNameOnly).saved) return;  // cancelled: nothing
  BusyScope busy(BusyWork::Working, nullptr, length);
  size_t count = vorna::DecodeBase64FileBytes(text, static_cast<size_t>(length), WorkBuffer());
  if (SafeWriteFile(Base64OutputPath, WorkBuffer(), count) == WriteOutcome::Written)
    InfoBox("Output saved to File !");
  else
    ShowCannotWriteOutput();  // not opened, or not every byte written
}

enum class Decoder { ScriptHex, Base64Text, Rot13, Base64File };

void RunDecoder(Decoder kind) {
  SaveViewPosition();
  int length = TakeViewText(EditView, TextBufferStore);
  if (length < 0 || !EnsureWorkBuffer(length + 1, 0)) return;
  char* text = TextBuffer();
  size_t n = static_cast<size_t>(length);
  // Each result is put back only when it differs from the text.
  switch (kind) {
    case Decoder::ScriptHex:
      if (vorna::ScriptHexDecode(text, n) != n) PutToolResult(text);  // a decoded escape shortens it
      break;
    case Decoder::Base64Text: {
      size_t decoded = vorna::DecodeBase64Text(text, n, WorkBuffer(), CaseFoldTable);
      if (std::string_view(WorkBuffer(), decoded) != std::string_view(text, n)) PutToolResult(WorkBuffer());
      break;
    }
    case Decoder::Rot13:
      if (vorna::Rot13Changes(text, n)) {
        vorna::Rot13Text(text, n);
        PutToolResult(text);
      }
      break;
    case Decoder::Base64File:
      SaveBase64ToFile(text, length);
      return;
  }
  RestoreViewPosition();
}

}  // namespace

void DecodeScriptHexCommand() { RunDecoder(Decoder::ScriptHex); }
void DecodeBase64Command() { RunDecoder(Decoder::Base64Text); }
void Rotate13Command() { RunDecoder(Decoder::Rot13); }
void Base64ToFileCommand() { RunDecoder(Decoder::Base64File); }

void DecodeHtmlHexCommand() {
  SaveViewPosition();
  int line = 0, column = 0;
  GetCaretLineColumn(&line, &column);
  int length = TakeViewText(EditView, TextBufferStore);
  if (length < 0) return;
  // A decoded escape shortens the text: the same length is the same text, left as it is.
  if (vorna::PercentDecode(TextBuffer(), static_cast<size_t>(length)) != static_cast<size_t>(length))
    PutToolResult(TextBuffer());
  // The caret goes to the first link on its line, looked for from the line's fourth character.
  char lineText[vorna::LINE_BUFFER_SIZE];
  size_t lineLength = ReadViewLine(line, lineText);
  int32_t offset = vorna::FindHttpLink(lineText, lineLength);
  LRESULT lineStart = offset >= 0 ? SendMessageA(EditView, EM_LINEINDEX, static_cast<WPARAM>(line), 0) : -1;
  if (lineStart < 0) {
    RestoreViewPosition();
    return;
  }
  RestoreViewScroll();
  WPARAM caret = static_cast<WPARAM>(lineStart + offset);
  SendMessageA(EditView, EM_SETSEL, caret, static_cast<LPARAM>(caret));
  SendMessageA(EditView, EM_SCROLLCARET, 0, 0);
  UpdateStatusPosition();
}

#include "tools/clipboard_paste.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

#include "core/tools/paste_text.h"
#include "view/buffers.h"
#include "view/message_boxes.h"
#include "view/window_state.h"

namespace {

// The converted text in a new movable block for the clipboard, or null.
HGLOBAL CopyToBlock(const char* text, size_t length) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length + 16);
  if (!block) return nullptr;
  char* target = static_cast<char*>(GlobalLock(block));
  if (!target) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(target, text, length + 1);
  GlobalUnlock(block);
  return block;
}

// Converts the open clipboard's text. False when the work buffer could not grow.
bool ConvertOpenClipboard() {
  HANDLE data = GetClipboardData(CF_TEXT);
  if (!data) return true;
  const char* text = static_cast<const char*>(GlobalLock(data));
  if (!text) return true;
  // The text ends at its first zero byte, and never beyond its block.
  size_t blockSize = GlobalSize(data);
  const void* zero = std::memchr(text, 0, blockSize);
  size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - text) : blockSize;
  const size_t largest = (static_cast<size_t>(INT32_MAX) - 256) / 2;
  if (length < 2 || length > largest) {
    GlobalUnlock(data);
    return true;
  }
  if (!vorna::EnsureGrowBuffer(WorkBufferStore, static_cast<int32_t>(vorna::PasteConvertedCapacity(length)), 0)) {
    GlobalUnlock(data);
    return false;
  }
  size_t converted = vorna::ConvertPasteText(WorkBuffer(), text, length);
  GlobalUnlock(data);  // not used again
  if (converted == 0) return true;
  HGLOBAL block = CopyToBlock(WorkBuffer(), converted);
  if (!block) return true;
  if (!EmptyClipboard()) {
    GlobalFree(block);
    return true;
  }
  // From here on the block belongs to the clipboard.
  if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
  return true;
}

}  // namespace

int ConvertClipboardText() {
  if (!IsClipboardFormatAvailable(CF_TEXT)) return 0;
  if (!OpenClipboard(MainWindow)) return 0;
  bool grown = ConvertOpenClipboard();
  CloseClipboard();
  // Reported once the clipboard is free again, so no other program waits on the message box.
  if (!grown) ShowMemoryError();
  return 0;
}

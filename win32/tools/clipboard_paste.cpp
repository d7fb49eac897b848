#include "tools/clipboard_paste.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

#include "core/tools/paste_text.h"
#include "settings/process_values.h"
#include "view/buffers.h"
#include "view/message_boxes.h"
#include "view/window_state.h"

namespace {

// The longest clipboard text converted (in characters): twice it and the terminating zero stay
// inside the work buffer's signed 32-bit size, and in two-byte units inside a 32-bit size_t.
constexpr size_t LONGEST_TEXT = (static_cast<size_t>(INT32_MAX) - 256) / 2;

// A new movable, zero-filled block of `bytes` bytes, locked at `locked`; null when there is none.
HGLOBAL NewLockedBlock(size_t bytes, void** locked) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  if (!block) return nullptr;
  *locked = GlobalLock(block);
  if (!*locked) {
    GlobalFree(block);
    return nullptr;
  }
  return block;
}

// The converted text in a new movable block for the clipboard, or null.
HGLOBAL CopyToBlock(const char* text, size_t length) {
  void* target = nullptr;
  HGLOBAL block = NewLockedBlock(length + 16, &target);
  if (!block) return nullptr;
  std::memcpy(target, text, length + 1);
  GlobalUnlock(block);
  return block;
}

// A copy of a clipboard block, to put back if a later step fails; null when there is none.
HGLOBAL CopyOfBlock(HANDLE data) {
  size_t size = GlobalSize(data);
  const void* source = GlobalLock(data);
  if (!source) return nullptr;
  void* target = nullptr;
  HGLOBAL copy = NewLockedBlock(size ? size : 1, &target);
  if (copy) {
    std::memcpy(target, source, size);
    GlobalUnlock(copy);
  }
  GlobalUnlock(data);
  return copy;
}

// Characters of type Char in a locked clipboard block, up to the first zero and never beyond the
// block.
template <typename Char>
size_t MeasureText(const Char* text, size_t blockSize) {
  size_t units = blockSize / sizeof(Char), length = 0;
  while (length < units && text[length] != 0) ++length;
  return length;
}

// The clipboard's own Unicode text with its bare line feeds turned into CR LF, in a new block.
// Sets `failed` when the text needs the conversion but it could not be made.
HGLOBAL ConvertedUnicodeBlock(bool* failed) {
  *failed = false;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return nullptr;
  const char16_t* text = static_cast<const char16_t*>(GlobalLock(data));
  if (!text) return nullptr;
  size_t length = MeasureText(text, GlobalSize(data));
  HGLOBAL block = nullptr;
  *failed = length > LONGEST_TEXT;
  if (!*failed) {
    void* target = nullptr;
    block = NewLockedBlock(vorna::PasteConvertedCapacity(length) * sizeof(char16_t), &target);
    if (block) {
      size_t converted = vorna::ConvertPasteUnicode(static_cast<char16_t*>(target), text, length);
      GlobalUnlock(block);
      if (converted == 0) {  // no bare line feed: the Unicode text stays as it is
        GlobalFree(block);
        block = nullptr;
      }
    } else {
      *failed = true;
    }
  }
  GlobalUnlock(data);
  return block;
}

// Windows 98 and Me: the clipboard is emptied and gets the converted text alone.
void ReplaceEmptying(HGLOBAL text) {
  if (!EmptyClipboard()) {
    GlobalFree(text);
    return;
  }
  // From here on the block belongs to the clipboard.
  if (!SetClipboardData(CF_TEXT, text)) GlobalFree(text);
}

// Other systems: both text forms are replaced and every other format stays. If the second cannot
// be put, the first is put back as it was, so the clipboard is changed whole or not at all.
void ReplaceTextForms(HGLOBAL text) {
  bool failed = false;
  HGLOBAL unicode = ConvertedUnicodeBlock(&failed);
  HGLOBAL original = nullptr;
  if (unicode) {
    HANDLE current = GetClipboardData(CF_TEXT);
    original = current ? CopyOfBlock(current) : nullptr;
    failed = original == nullptr;
  }
  if (failed) {
    if (unicode) GlobalFree(unicode);
    GlobalFree(text);
    return;
  }
  if (!SetClipboardData(CF_TEXT, text)) {
    GlobalFree(text);
    if (unicode) GlobalFree(unicode);
    if (original) GlobalFree(original);
    return;
  }
  if (!unicode) return;
  if (SetClipboardData(CF_UNICODETEXT, unicode)) {
    GlobalFree(original);
    return;
  }
  GlobalFree(unicode);
  if (!SetClipboardData(CF_TEXT, original)) GlobalFree(original);
}

// Converts the open clipboard's text. False when the work buffer could not grow.
bool ConvertOpenClipboard() {
  HANDLE data = GetClipboardData(CF_TEXT);
  if (!data) return true;
  const char* text = static_cast<const char*>(GlobalLock(data));
  if (!text) return true;
  size_t length = MeasureText(text, GlobalSize(data));
  if (length < 2 || length > LONGEST_TEXT) {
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
  if (OsWin98 || OsWinME)
    ReplaceEmptying(block);
  else
    ReplaceTextForms(block);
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

#include "documents/file_encoding.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "view/buffers.h"
#include "view/message_boxes.h"
#include "core/documents/code_page_text.h"

namespace {

bool CallsOnly = false;

// Characters to the code page without best-fit characters. Systems that do not know the flag
// refuse it; the check of the way back then stands in for it.
int ToCodePage(const wchar_t* units, int count, char* out, int room, BOOL* usedDefault) {
  *usedDefault = FALSE;
  int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, units, count, out, room, nullptr, usedDefault);
  if (n == 0 && GetLastError() == ERROR_INVALID_FLAGS)
    n = WideCharToMultiByte(CP_ACP, 0, units, count, out, room, nullptr, usedDefault);
  return n;
}

// A byte round-trips when its character converts back to the same byte, without a default.
std::unique_ptr<vorna::SingleByteCodePage> ReadCodePage() {
  std::unique_ptr<vorna::SingleByteCodePage> page(new vorna::SingleByteCodePage);
  for (int b = 0x80; b < 0x100; ++b) {
    char byte = static_cast<char>(b), back = 0;
    wchar_t character = 0;
    if (MultiByteToWideChar(CP_ACP, 0, &byte, 1, &character, 1) != 1) continue;
    BOOL usedDefault = FALSE;
    bool roundTrips = ToCodePage(&character, 1, &back, 1, &usedDefault) == 1 && !usedDefault && back == byte;
    page->SetByte(static_cast<unsigned char>(b), static_cast<char16_t>(character), roundTrips);
  }
  return page;
}

// The system code page's table, read once; null for a code page of more than one byte per
// character (or when the table cannot be had), which goes through the system's calls instead.
const vorna::SingleByteCodePage* SingleByteSystemCodePage() {
  static std::unique_ptr<vorna::SingleByteCodePage> page;
  static bool read = false;
  if (!read) {
    read = true;
    CPINFO info;
    if (GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1) {
      try {
        page = ReadCodePage();
      } catch (const std::bad_alloc&) {
      }
    }
  }
  return CallsOnly ? nullptr : page.get();
}

wchar_t* Wide(char16_t* units) { return reinterpret_cast<wchar_t*>(units); }

// DecodeToCodePage through the system's calls: the characters as UTF-16, then to the code page
// without best fit, and the way back compared.
vorna::DecodedText DecodeWithCalls(const char* file, size_t length, vorna::TextEncoding encoding, char* out) {
  vorna::DecodedText result;
  size_t skip = vorna::SignatureLength(encoding);
  const char* bytes = file + skip;
  length -= skip;
  bool utf16 = vorna::IsUtf16(encoding);
  std::vector<char16_t> units(length + 1);
  size_t count;
  if (utf16) {
    count = length / 2;
    vorna::Utf16BytesToUnits(bytes, length, encoding == vorna::TextEncoding::Utf16Be, units.data());
    bool replaced;
    count = vorna::ReplaceSurrogates(units.data(), count, &replaced);
    result.faithful = length % 2 == 0 && !replaced;
  } else {
    count = vorna::Utf8ToUtf16(bytes, length, units.data());
    if (count == static_cast<size_t>(-1)) return result;
  }
  int written = 0;
  if (count > 0) {
    int room = static_cast<int>(length);  // never more bytes than the file's: see the header
    BOOL usedDefault = FALSE;
    written = ToCodePage(Wide(units.data()), static_cast<int>(count), out, room, &usedDefault);
    if (written <= 0) {
      written = 0;
      result.faithful = false;
    }
    std::vector<char16_t> back(count);
    int again = written ? MultiByteToWideChar(CP_ACP, 0, out, written, Wide(back.data()), static_cast<int>(count)) : 0;
    if (usedDefault || again != static_cast<int>(count) || !std::equal(back.begin(), back.end(), units.begin()))
      result.faithful = false;
  }
  if (!utf16 && !result.faithful) return vorna::DecodedText();
  if (utf16 && length % 2) out[written++] = '?';
  out[written] = 0;
  result.converted = true;
  result.length = static_cast<size_t>(written);
  return result;
}

size_t EncodeWithCalls(const char* text, size_t length, vorna::TextEncoding encoding, char* out) {
  std::vector<char16_t> units(length + 1);
  int count = length ? MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), Wide(units.data()),
                                           static_cast<int>(length))
                     : 0;
  if (count < 0) count = 0;
  size_t j = vorna::SignatureLength(encoding);
  std::memcpy(out, vorna::EncodingSignature(encoding), j);
  if (!vorna::IsUtf16(encoding)) return j + vorna::Utf16ToUtf8(units.data(), static_cast<size_t>(count), out + j);
  vorna::Utf16UnitsToBytes(units.data(), static_cast<size_t>(count), encoding == vorna::TextEncoding::Utf16Be, out + j);
  return j + 2 * static_cast<size_t>(count);
}

// The bound in a working buffer's signed size, or -1 when it has none.
int BufferSize(size_t bytes) {
  return bytes < static_cast<size_t>(INT32_MAX - vorna::DEFAULT_BUFFER_EXTRA) ? static_cast<int>(bytes) : -1;
}

}  // namespace

void UseConversionCallsOnly(bool on) { CallsOnly = on; }

bool DecodeFileText(size_t* length, LoadedEncoding* found) {
  *found = LoadedEncoding();
  vorna::TextEncoding encoding = vorna::DetectEncoding(TextBuffer(), *length);
  if (encoding == vorna::TextEncoding::Ansi) return true;
  // The code-page text never takes more bytes than the file: each character of one to four
  // bytes of UTF-8 or two to four of UTF-16 becomes at most as many bytes of the code page.
  if (!EnsureWorkBuffer(BufferSize(*length + 1))) return false;
  vorna::DecodedText decoded;
  try {
    const vorna::SingleByteCodePage* page = SingleByteSystemCodePage();
    decoded = page ? vorna::DecodeToCodePage(TextBuffer(), *length, encoding, *page, WorkBuffer())
                   : DecodeWithCalls(TextBuffer(), *length, encoding, WorkBuffer());
  } catch (const std::bad_alloc&) {
    ShowMemoryError();
    return false;
  }
  if (!decoded.converted) {
    found->utf8AsBytes = true;
    return true;
  }
  found->encoding = encoding;
  found->faithful = decoded.faithful;
  // The converted text takes the place of the file's bytes, so that loading goes on as for ANSI.
  std::swap(TextBufferStore.data, WorkBufferStore.data);
  std::swap(TextBufferStore.capacity, WorkBufferStore.capacity);
  *length = decoded.length;
  return true;
}

bool EncodeFileText(const char* text, size_t length, vorna::TextEncoding encoding, const char** bytes, size_t* count) {
  if (encoding == vorna::TextEncoding::Ansi) {
    *bytes = text;
    *count = length;
    return true;
  }
  if (!EnsureTextBuffer(BufferSize(vorna::EncodedBound(length, encoding)))) return false;
  try {
    const vorna::SingleByteCodePage* page = SingleByteSystemCodePage();
    *count = page ? vorna::EncodeFromCodePage(text, length, encoding, *page, TextBuffer())
                  : EncodeWithCalls(text, length, encoding, TextBuffer());
  } catch (const std::bad_alloc&) {
    ShowMemoryError();
    return false;
  }
  *bytes = TextBuffer();
  return true;
}

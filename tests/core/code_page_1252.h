// Test support: code page 1252 as the system reports it, for the conversions to the code page.
#pragma once
#include "core/documents/code_page_text.h"

namespace vorna {

// 0x80..0x9F as Windows maps them; the five bytes the code page leaves free map to the control
// characters of the same value and back. 0xA0..0xFF are Latin-1.
inline SingleByteCodePage CodePage1252() {
  static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  SingleByteCodePage page;
  for (unsigned b = 0x80; b < 0x100; ++b)
    page.SetByte(static_cast<unsigned char>(b), b < 0xA0 ? high[b - 0x80] : static_cast<char16_t>(b), true);
  return page;
}

}  // namespace vorna

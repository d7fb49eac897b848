// Typing insert strings and dates into the edit view.
#include <cstring>

#include "core/tools/insert_text.h"
#include "tools/tool_commands.h"
#include "view/edit_view.h"

void TypeText(const char* text) {
  // Each character goes through the edit view's own procedure, as if typed: it replaces the
  // selection, 13 makes a line break, and the control marks the text modified. EditView is read
  // anew for every character.
  for (unsigned char c : vorna::InsertKeystrokes(text)) SendMessageA(EditView, WM_CHAR, c, 1);
  UpdateStatusPosition();
}

static void InsertDate(bool shortForm) {
  constexpr int DATE_FORMAT_ROOM = 64;
  char date[256];
  std::memset(date, 0, sizeof date);
  SYSTEMTIME now;
  GetLocalTime(&now);
  // A format that does not fit may still have filled the buffer: only a success is typed.
  if (GetDateFormatA(LOCALE_USER_DEFAULT, shortForm ? DATE_SHORTDATE : DATE_LONGDATE, &now, nullptr, date,
                     DATE_FORMAT_ROOM) == 0)
    date[0] = 0;
  TypeText(date);
}

void ShortDateCommand() { InsertDate(true); }
void LongDateCommand() { InsertDate(false); }

/*
 * Converts between the settings file's text forms and the in-memory values: colour lists, packed
 * window numbers, font fields, path lists, insert strings, the "progid" caption and the MRU lists.
 * Parsers take what ReadSetting returned and drop or clamp what breaks their rules; the formatters
 * write text that these parsers read back. Lists of numbers are ";"-terminated fields split by
 * SplitTerminatedFields.
 */
#include "core/settings/value_rules.h"

#include <cstdio>
#include <cstring>

#include "core/common/numbers.h"
#include "core/common/strings.h"
#include "core/documents/paths.h"
#include "core/settings/settings_keys.h"

namespace vorna {

namespace {

constexpr uint32_t COLOR_MASK = 0x00FFFFFF;
constexpr int32_t PACKED_READ_LIMIT = 29000;
constexpr size_t PACKED_TEXT_LENGTH = 60;
constexpr size_t PACKED_FIELD_LENGTH = 5;

uint8_t LowByte(int32_t number) { return static_cast<uint8_t>(number & 0xFF); }

}  // namespace

// Only fields followed by ";" count and empty ones are kept: "1;;2;3" gives "1", "", "2", and "3"
// is dropped.
std::vector<std::string> SplitTerminatedFields(const std::string& text, size_t maxFields) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (fields.size() < maxFields && start < text.size()) {
    size_t semicolon = text.find(';', start);
    if (semicolon == std::string::npos) break;
    fields.push_back(text.substr(start, semicolon - start));
    start = semicolon + 1;
  }
  return fields;
}

void ApplyColorRule(const std::string& value, ColorList list, uint32_t& color,
                    uint32_t (&custom)[CUSTOM_COLOR_COUNT]) {
  if (value.empty()) return;
  std::vector<std::string> fields = SplitTerminatedFields(value, 1 + CUSTOM_COLOR_COUNT);
  for (size_t i = 0; i < fields.size(); ++i) {
    int32_t number = ReadAtol(fields[i].c_str());
    // A negative number keeps its low 24 bits: -1 becomes 0x00FFFFFF.
    uint32_t rgb = static_cast<uint32_t>(number) & COLOR_MASK;
    if (i == 0) {
      color = rgb;
    } else if (list == ColorList::Text) {
      custom[i - 1] = rgb;
    } else if (i < static_cast<size_t>(CUSTOM_COLOR_COUNT) && number != 0) {
      custom[i - 1] = rgb;  // fields 2 to 16; the 17th is not read back
    }
  }
}

std::string FormatColorList(uint32_t color, const uint32_t (&custom)[CUSTOM_COLOR_COUNT]) {
  std::string text;
  char field[24];
  // Colours print as signed 32-bit numbers; each of the 17 fields ends in ";" so the split reads
  // all of them back.
  std::snprintf(field, sizeof field, "%ld;", static_cast<long>(static_cast<int32_t>(color)));
  text += field;
  for (uint32_t entry : custom) {
    std::snprintf(field, sizeof field, "%ld;", static_cast<long>(static_cast<int32_t>(entry)));
    text += field;
  }
  return text;
}

void ParsePackedNumbers(const std::string& text, PackedNumbers& numbers) {
  numbers = PackedNumbers{};
  // Text shorter than 60 characters gives twelve zeros; the twelfth field runs to the end of the
  // text, not just five digits.
  if (text.size() >= PACKED_TEXT_LENGTH) {
    for (int i = 0; i < PACKED_FIELD_COUNT; ++i) {
      size_t begin = static_cast<size_t>(i) * PACKED_FIELD_LENGTH;
      size_t length = i == PACKED_FIELD_COUNT - 1 ? std::string::npos : PACKED_FIELD_LENGTH;
      int32_t number = ReadAtol(text.substr(begin, length).c_str());
      if (number < 0 || number > PACKED_READ_LIMIT) number = 0;
      numbers.value[i] = number;
    }
  }
  int32_t sum = 0;
  for (int i = 0; i < PACKED_FIELD_COUNT; ++i) {
    sum += numbers.value[i];  // at most 12 x 29000: no overflow
    // asRead holds the clamped values, so a field read as 0 from "29500" does not count as changed
    // when saved.
    numbers.asRead[i] = numbers.value[i];
  }
  numbers.value[PACKED_FIELD_COUNT] = sum;
}

void ApplyFontFields(const std::string& text, FontRecord& font, int32_t& size) {
  // Field order is height, width, weight, italic, charSet, outPrecision, clipPrecision, quality,
  // pitchAndFamily, size, as FormatFontFields writes it; escapement, orientation, underline and
  // strikeOut are never stored.
  std::vector<std::string> fields = SplitTerminatedFields(text, 10);
  for (size_t i = 0; i < fields.size(); ++i) {
    int32_t number = ReadAtol(fields[i].c_str());
    switch (i) {
      case 0: font.height = number; break;
      case 1: font.width = number; break;
      case 2: font.weight = number; break;
      // Byte fields keep the low byte: 300 becomes 44.
      case 3: font.italic = LowByte(number); break;
      case 4: font.charSet = LowByte(number); break;
      case 5: font.outPrecision = LowByte(number); break;
      case 6: font.clipPrecision = LowByte(number); break;
      case 7: font.quality = LowByte(number); break;
      case 8: font.pitchAndFamily = LowByte(number); break;
      default: size = number; break;
    }
  }
}

std::string FormatFontFields(const FontRecord& font, int32_t size) {
  char text[160];
  std::snprintf(text, sizeof text, "%d;%d;%d;%d;%d;%d;%d;%d;%d;%d;", static_cast<int>(font.height),
                static_cast<int>(font.width), static_cast<int>(font.weight),
                static_cast<int>(font.italic), static_cast<int>(font.charSet),
                static_cast<int>(font.outPrecision), static_cast<int>(font.clipPrecision),
                static_cast<int>(font.quality), static_cast<int>(font.pitchAndFamily),
                static_cast<int>(size));
  return text;
}

void ApplyListRule(const std::vector<std::string>& values, char (*slots)[LIST_PATH_SIZE],
                   size_t slotCount) {
  size_t taken = 0;
  for (const std::string& raw : values) {
    if (taken == slotCount) break;
    // Entries lose leading blanks, empty ones are skipped, and the rest fill the slots from the
    // front.
    std::string value = TrimLeading(raw);
    if (value.empty()) continue;
    char candidate[LIST_PATH_SIZE];
    // Compared after the cut to 259 characters, so two paths equal up to there count as
    // duplicates, ASCII case ignored.
    CopyBounded(candidate, sizeof candidate, value.c_str());
    bool duplicate = false;
    for (size_t i = 0; i < taken && !duplicate; ++i)
      duplicate = CompareNoCaseAscii(slots[i], candidate) == 0;
    if (duplicate) continue;
    std::memcpy(slots[taken++], candidate, sizeof candidate);
  }
  // Example: "a", "", "A", "b" fill the slots with "a", "b" and empty the rest.
  for (size_t i = taken; i < slotCount; ++i) slots[i][0] = 0;
}

std::string InsertDefault(int number) {
  // The escapes give backslash, r, backslash, n as text, not a line break, so WriteSetting keeps
  // the string whole.
  if (number == 5) return "Line\\r\\nBreak";
  char text[32];
  std::snprintf(text, sizeof text, "Insert-String %d", number);
  return text;
}

void ApplyInsertRule(const std::vector<std::string>& values,
                     char (&slots)[INSERT_STRINGS_COUNT][INSERT_STRING_SIZE]) {
  // Unlike ApplyListRule, entries keep their slot: an empty entry, or one equal to an earlier
  // slot, takes its own default, so INS03 equal to INS01 becomes "Insert-String 3".
  for (int n = 0; n < INSERT_STRINGS_COUNT; ++n) {
    std::string value =
        static_cast<size_t>(n) < values.size() ? TrimLeading(values[n]) : std::string();
    char candidate[INSERT_STRING_SIZE];
    CopyBounded(candidate, sizeof candidate, value.c_str());
    for (int earlier = 0; earlier < n && candidate[0]; ++earlier)
      if (CompareNoCaseAscii(slots[earlier], candidate) == 0) candidate[0] = 0;
    if (!candidate[0]) CopyBounded(candidate, sizeof candidate, InsertDefault(n + 1).c_str());
    std::memcpy(slots[n], candidate, sizeof candidate);
  }
}

// Read as "caption;credit1;credit2", each part cut to its buffer; missing parts keep their value.
// "Ed;A;B;C" gives "Ed", "A" and "B;C".
void ApplyProgidRule(const std::string& value, SettingsValues& values) {
  if (value.empty()) return;
  size_t first = value.find(';');
  if (first == std::string::npos) {
    CopyBounded(values.ProgramCaption, sizeof values.ProgramCaption, value.c_str());
    return;
  }
  CopyBounded(values.ProgramCaption, sizeof values.ProgramCaption,
              value.substr(0, first).c_str());
  std::string rest = value.substr(first + 1);
  size_t second = rest.find(';');
  if (second == std::string::npos) {
    CopyBounded(values.CreditLine1, sizeof values.CreditLine1, rest.c_str());
    return;
  }
  CopyBounded(values.CreditLine1, sizeof values.CreditLine1, rest.substr(0, second).c_str());
  CopyBounded(values.CreditLine2, sizeof values.CreditLine2,
              rest.substr(second + 1).c_str());
}

void ApplyMRUListsRule(const std::string& value, bool forcedOff, SettingsValues& values) {
  // A present but empty key turns the lists off and clears them; "no_mru", the absent marker,
  // keeps the current list; forcedOff turns the lists off but keeps the text.
  if (value.empty()) {
    values.MRUListsEnabled = false;
    values.MRULists[0] = 0;
  } else {
    values.MRUListsEnabled = true;
    if (value != "no_mru") CopyBounded(values.MRULists, sizeof values.MRULists, value.c_str());
  }
  if (forcedOff) values.MRUListsEnabled = false;
}

}  // namespace vorna

#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/settings_values.h"

namespace vorna {

// The fields of a ";"-list of numbers, from the left, at most maxFields: every field is followed
// by a ";"; a last piece without its ";" is not a field.
std::vector<std::string> SplitTerminatedFields(const std::string& text, size_t maxFields);

// Colour rule ("CRB", "CRT"). An empty value changes nothing. Field 1 sets color; for the
// background list fields 2 to 16 set custom entries 0 to 14 when they read as a number other
// than 0 (field 17 is ignored); for the text list fields 2 to 17 set entries 0 to 15 whatever
// they read. Colours keep their low 24 bits (red, green, blue).
enum class ColorList { Background, Text };
void ApplyColorRule(const std::string& value, ColorList list, uint32_t& color,
                    uint32_t (&custom)[CUSTOM_COLOR_COUNT]);

// The colour and its 16 custom entries, each formatted by "%ld;".
std::string FormatColorList(uint32_t color, const uint32_t (&custom)[CUSTOM_COLOR_COUNT]);

// The "WPOS" fields of an already trimmed value: all 0 unless the text has 60 characters or
// more; then twelve five-character fields taken from the right (the last one runs to the end),
// each read as atol does, a value below 0 or above 29000 read as 0. Sets value[12] to the sum
// and asRead to the twelve values.
void ParsePackedNumbers(const std::string& text, PackedNumbers& numbers);

// "FT2": at most ten ";"-terminated fields of an already trimmed value into the font record and
// its size; fields the value does not reach stay as they were. Byte fields keep the low byte.
void ApplyFontFields(const std::string& text, FontRecord& font, int32_t& size);

// "FT2" as written: height, width, weight, italic, character set, output precision, clipping
// precision, quality, pitch and family, size, each followed by ";".
std::string FormatFontFields(const FontRecord& font, int32_t size);

// List rule: the slots are rebuilt from the values in order; each value loses its leading blanks
// and tabs; empty values and values equal (ignoring case) to one already taken are skipped;
// the slots after the last one taken are emptied.
void ApplyListRule(const std::vector<std::string>& values, char (*slots)[LIST_PATH_SIZE],
                   size_t slotCount);

// The default text of insert slot `number` (1 to 9): "Insert-String %d", and for slot 5
// "Line\r\nBreak" with a literal backslash-r-backslash-n.
std::string InsertDefault(int number);

// Insert rule: slot n takes value n, without its leading blanks and tabs; a value equal
// (ignoring case) to the text of an earlier slot counts as empty; an empty slot gets its default.
void ApplyInsertRule(const std::vector<std::string>& values,
                     char (&slots)[INSERT_STRINGS_COUNT][INSERT_STRING_SIZE]);

// progid rule: "caption;first credit;second credit", each field cut to its own size; an empty
// value changes nothing; fields the value does not have keep their text.
void ApplyProgidRule(const std::string& value, SettingsValues& values);

// MRULists rule: "" switches the system lists off and empties MRULists; "no_mru" switches them
// on and keeps MRULists; any other value switches them on and replaces MRULists. forcedOff (the
// systems without usable lists) then switches them off whatever the value said.
void ApplyMRUListsRule(const std::string& value, bool forcedOff, SettingsValues& values);

}  // namespace vorna

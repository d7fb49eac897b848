// The settings value rules one by one on values the input gives: colours and fonts read back
// what they write, packed numbers stay in their range, lists stay free of empty slots and
// duplicates (paths compared as stricmp does), every text stays terminated within its slot;
// with them the menu-label and path-list helpers and the search history the same values fill.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/common/case_fold.h"
#include "core/common/strings.h"
#include "core/search/search_history.h"
#include "core/search/search_text_pick.h"
#include "core/settings/menu_labels.h"
#include "core/settings/path_lists.h"
#include "core/settings/program_defaults.h"
#include "core/settings/settings_values.h"
#include "core/settings/value_rules.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace vorna;

// True when a zero byte lies anywhere in the array's N bytes. Because it takes the array by
// reference, N is the slot's declared size, so a slot whose text fills every byte without a
// terminator fails.
template <size_t N>
bool Terminated(const char (&text)[N]) {
  return std::memchr(text, 0, N) != nullptr;
}


}  // namespace

// The first byte picks the rule through rule % 12, and its other bits feed flags and parameters in
// some cases. The rest of the input becomes up to 30 strings of up to 600 bytes each. Most cases
// use only the first string; the list cases use all of them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint8_t rule = input.ConsumeIntegral<uint8_t>();
  std::vector<std::string> values;
  // The loop ends at 30 strings or when the input runs out. ConsumeRandomLengthString can return
  // empty strings, so the list may hold empty values.
  while (input.remaining_bytes() > 0 && values.size() < 30) {
    std::string value = input.ConsumeRandomLengthString(600);
    // Example: the input bytes "ab\0cd" are stored as "ab", so no rule ever sees an embedded zero.
    values.push_back(value.c_str());  // a profile value ends at its first zero byte
  }
  // Empty when nothing follows the rule byte, so every case also runs on an empty value.
  const std::string value = values.empty() ? std::string() : values[0];
  SettingsValues settings;

  switch (rule % 12) {
    case 0: {  // colours
      // Bit 7 picks the list. The round trip below always reformats with ColorList::Text, so the
      // read-back must not depend on which list the first call used.
      const ColorList list = rule & 0x80 ? ColorList::Text : ColorList::Background;
      // The starting colour is within 0xFFFFFF, so the range checks must hold whether the rule
      // overwrites the colour or keeps it.
      uint32_t color = 0x123456, custom[CUSTOM_COLOR_COUNT] = {};
      ApplyColorRule(value, list, color, custom);
      FUZZ_CHECK(color <= 0xFFFFFF);
      for (uint32_t entry : custom) FUZZ_CHECK(entry <= 0xFFFFFF);
      uint32_t again = 0, againCustom[CUSTOM_COLOR_COUNT] = {};
      // Formatting the result and applying it again must give back the same colour and every
      // custom entry; memcmp compares the whole arrays.
      ApplyColorRule(FormatColorList(color, custom), ColorList::Text, again, againCustom);
      FUZZ_CHECK(again == color && std::memcmp(againCustom, custom, sizeof custom) == 0);
      for (const std::string& field : SplitTerminatedFields(value, 17)) {
        FUZZ_CHECK(field.find(';') == std::string::npos);
      }
      FUZZ_CHECK(SplitTerminatedFields(value, 17).size() <= 17);
      break;
    }
    case 1: {  // "WPOS"
      PackedNumbers numbers;
      // The value array holds PACKED_FIELD_COUNT fields plus one slot after them that must hold
      // their sum. Every field must lie in 0..29000 and match its asRead copy.
      ParsePackedNumbers(value, numbers);
      int32_t sum = 0;
      for (int i = 0; i < PACKED_FIELD_COUNT; ++i) {
        FUZZ_CHECK(numbers.value[i] >= 0 && numbers.value[i] <= 29000);
        FUZZ_CHECK(numbers.asRead[i] == numbers.value[i]);
        // A value shorter than 60 bytes, even one of 59, must leave every field at zero.
        if (value.size() < 60) FUZZ_CHECK(numbers.value[i] == 0);
        sum += numbers.value[i];
      }
      FUZZ_CHECK(numbers.value[PACKED_FIELD_COUNT] == sum);
      break;
    }
    case 2: {  // "FT2"
      FontRecord font;
      // The size starts at 7 here but at 0 for the second call, so the size check cannot pass with
      // both calls leaving their starting values in place.
      int32_t fontSize = 7;
      ApplyFontFields(value, font, fontSize);
      FontRecord again;
      int32_t againSize = 0;
      ApplyFontFields(FormatFontFields(font, fontSize), again, againSize);
      FUZZ_CHECK(again.height == font.height && again.width == font.width &&
                 again.weight == font.weight && again.italic == font.italic &&
                 again.charSet == font.charSet && again.outPrecision == font.outPrecision &&
                 again.clipPrecision == font.clipPrecision && again.quality == font.quality &&
                 again.pitchAndFamily == font.pitchAndFamily && againSize == fontSize);
      break;
    }
    case 3: {  // recent files and favourites
      // After the rule, every filled slot must come before all empty ones and must not start with
      // a blank or tab. No two filled slots may be equal when ASCII case is ignored.
      ApplyListRule(values, settings.Favorites, FAVORITES_COUNT);
      // Set at the first empty slot. Any later filled slot then fails; for example "a", "", "b"
      // fails at "b".
      bool emptySeen = false;
      for (int i = 0; i < FAVORITES_COUNT; ++i) {
        const char* slot = settings.Favorites[i];
        FUZZ_CHECK(Terminated(settings.Favorites[i]));
        if (!*slot) {
          emptySeen = true;
          continue;
        }
        FUZZ_CHECK(!emptySeen && slot[0] != ' ' && slot[0] != '\t');
        for (int j = 0; j < i; ++j) FUZZ_CHECK(CompareNoCaseAscii(slot, settings.Favorites[j]) != 0);
      }
      // Putting a path first keeps the list as sound.
      std::string path = values.size() > 1 ? values[1] : "C:\\new.txt";
      // The copy is cut to LIST_PATH_SIZE - 1 bytes so the zeroed buffer keeps its last byte as a
      // terminator; a 600-byte value copies only that many.
      path.resize(LIST_PATH_SIZE - 1 < path.size() ? LIST_PATH_SIZE - 1 : path.size());
      char buffer[LIST_PATH_SIZE] = {};
      std::memcpy(buffer, path.data(), path.size());
      // The number passed is rule >> 4 plus one. For example, rule 3 passes 1 and rule 51 passes
      // 4; both have rule % 12 == 3.
      AddToPathList(buffer, static_cast<int>(rule >> 4) + 1, PATH_LIST_FAVORITES, settings);
      for (const auto& slot : settings.Favorites) FUZZ_CHECK(Terminated(slot));
      break;
    }
    case 4: {  // insert strings and their menu labels
      // Afterwards every one of the INSERT_STRINGS_COUNT slots must be non-empty, even when the
      // input supplied fewer values or empty ones.
      ApplyInsertRule(values, settings.InsertStrings);
      for (int i = 0; i < INSERT_STRINGS_COUNT; ++i) {
        FUZZ_CHECK(Terminated(settings.InsertStrings[i]));
        FUZZ_CHECK(settings.InsertStrings[i][0] != 0);
        // Slot i gets number i + 1, so slot 0's label must end in "\tCtrl+1". The text before that
        // tail may be at most 20 characters, however long the insert string is.
        const std::string label = InsertMenuLabel(settings.InsertStrings[i], i + 1);
        const std::string tail = "\tCtrl+" + std::to_string(i + 1);
        FUZZ_CHECK(label.size() >= tail.size() && label.compare(label.size() - tail.size(), tail.size(), tail) == 0);
        FUZZ_CHECK(label.size() <= 20 + tail.size());
      }
      break;
    }
    case 5: {  // "progid"
      ApplyProgidRule(value, settings);
      FUZZ_CHECK(Terminated(settings.ProgramCaption) && Terminated(settings.CreditLine1) &&
                 Terminated(settings.CreditLine2));
      break;
    }
    case 6: {  // "MRULists"
      // With bit 7 set, the lists must end up disabled whatever the value is. An empty value must
      // both disable them and leave the text empty.
      ApplyMRUListsRule(value, (rule & 0x80) != 0, settings);
      FUZZ_CHECK(Terminated(settings.MRULists));
      if (rule & 0x80) FUZZ_CHECK(!settings.MRUListsEnabled);
      if (value.empty()) FUZZ_CHECK(!settings.MRUListsEnabled && settings.MRULists[0] == 0);
      break;
    }
    case 7: {  // menu labels from paths
      char label[LIST_PATH_SIZE] = {};
      // strncpy copies at most LIST_PATH_SIZE - 1 bytes into a zeroed array, so the last byte
      // stays a terminator even for a longer value.
      std::strncpy(label, value.c_str(), LIST_PATH_SIZE - 1);
      const size_t before = std::strlen(label);
      // The limit ranges over 4..67. Here rule % 12 == 7, so for example rule 7 gives 11 and rule
      // 19 gives 23.
      const size_t maxLength = 4 + rule % 64;
      // The label is shortened in place and must never grow. A label already shorter than the
      // limit must come back byte for byte unchanged.
      ShortenMenuLabel(label, maxLength);
      FUZZ_CHECK(Terminated(label) && std::strlen(label) <= before);
      if (before < maxLength) FUZZ_CHECK(std::strcmp(label, value.substr(0, before).c_str()) == 0);
      // Whatever the text, the result must be one of two fixed labels, with or without the F4
      // tail.
      const std::string rot = Rotate13Label(value.c_str());
      FUZZ_CHECK(rot == "&Rotate13" || rot == "&Rotate13\tF4");
      break;
    }
    case 8: {  // App Paths answers
      const std::string program = ProgramFromAppPath(value, "wordpad.exe");
      // A list of folders ending in ";" counts by its first entry, which may be empty.
      const size_t listEnd = !value.empty() && value.back() == ';' ? value.find(';') : value.size();
      FUZZ_CHECK((listEnd == 0) == program.empty());
      // A program path containing a blank must come back starting with a quote.
      if (program.find(' ') != std::string::npos) FUZZ_CHECK(program.front() == '"');
      break;
    }
    case 9: {  // the search history, pushed and cleaned for the drop-down list
      // Static, so the table is built once per process rather than once per input.
      static const CaseFoldTable western = WesternCaseFoldTable();
      SearchHistoryTexts history = {};
      for (const std::string& text : values) {
        PushSearchHistory(history, text.c_str(), western);
        for (const auto& entry : history) FUZZ_CHECK(Terminated(entry));
        // After each push, slot 0 must match the pushed text cut to SEARCH_HISTORY_TEXT_SIZE - 1
        // bytes, compared with case folded.
        FUZZ_CHECK(EqualNoCase(history[0], text.substr(0, SEARCH_HISTORY_TEXT_SIZE - 1).c_str(), western));
      }
      const std::vector<std::string> list = CleanSearchHistoryForList(history);
      FUZZ_CHECK(list.size() <= SEARCH_HISTORY_ENTRIES);
      // Only the first item of the cleaned list may be empty.
      for (size_t k = 1; k < list.size(); ++k) FUZZ_CHECK(!list[k].empty());
      break;
    }
    case 10: {  // the proposed search text
      const int32_t n = static_cast<int32_t>(value.size());
      // Here rule % 12 == 10, so col runs from -70 (rule 10) to 650 (rule 250). It can therefore
      // lie before the text or past its end.
      const int32_t col = static_cast<int32_t>(rule) * 3 - 100;
      // The second column is col + rule % 80; for rule 10 that is -70 and -60.
      const int32_t selLength = PickSelectionLength(col, col + static_cast<int32_t>(rule % 80));
      const SearchTextPick pick = PickSearchText(value.c_str(), n, col, selLength);
      // When nothing is found, nothing is checked. A found pick must lie inside the text with a
      // length between PICK_TEXT_MIN and PICK_TEXT_MAX.
      if (pick.found) {
        FUZZ_CHECK(pick.start >= 0 && pick.length >= PICK_TEXT_MIN && pick.length <= PICK_TEXT_MAX);
        FUZZ_CHECK(pick.start + pick.length <= n);
      }
      break;
    }
    // Reached only for rule % 12 == 11.
    default: {  // the search history pushed with the locale's table sees "Ü" and "ü" as one
      static const CaseFoldTable western = WesternCaseFoldTable();
      SearchHistoryTexts history = {};
      // Texts of the Find dialog: at most 255 characters.
      const std::string text = value.substr(0, SEARCH_HISTORY_TEXT_SIZE - 1);
      std::string lower = text;
      // Every byte is lowered through the same table the history compares with, so the two texts
      // differ at most in case.
      for (char& c : lower) c = static_cast<char>(western.lower[static_cast<unsigned char>(c)]);
      PushSearchHistory(history, text.c_str(), western);
      PushSearchHistory(history, lower.c_str(), western);
      // The second push must replace slot 0 instead of moving the first text down, so slot 1 stays
      // empty. This holds for an empty text too.
      FUZZ_CHECK(history[1][0] == 0);
      break;
    }
  }
  return 0;
}

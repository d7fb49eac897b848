/*
 * Parses INI text into an ordered list of sections and their entries, answers reads and applies
 * writes on that list, and writes it back out as text. Section 0 is the unnamed section that holds
 * lines before any header. FindSection skips it through its named flag, so keys there are never
 * read or written. Reads and writes go to the first named section that matches without regard to
 * case, then to the first entry of the key name.
 */
#include "core/settings/profile_text.h"

#include <cstring>

#include "core/common/strings.h"

namespace vorna {

namespace {

bool IsProfileSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == 0x1a;
}

std::string TrimProfileSpace(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsProfileSpace(text[begin])) ++begin;
  while (end > begin && IsProfileSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Only the wanted name is trimmed; the stored name is compared as it is held.
bool SameName(const std::string& stored, const char* wanted) {
  return CompareNoCaseAscii(stored.c_str(), TrimProfileSpace(wanted ? wanted : "").c_str()) == 0;
}

}  // namespace

ProfileText::ProfileText() { sections_.push_back(Section{}); }

ProfileText::ProfileText(const std::string& text) {
  sections_.push_back(Section{});
  size_t start = 0;
  // The <= reads the text after the last newline, or an empty text, as one more line; start then
  // passes the size and ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // Trimming also removes the CR of a CR LF line end.
    std::string line = TrimProfileSpace(text.substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      // A '[' with no ']' is not a header, so the line falls through and is kept as an entry.
      if (close != std::string::npos) {
        Section section;
        // Example: "[Main] x" gives the name "Main"; anything after ']' is dropped.
        section.name = line.substr(1, close - 1);
        section.named = true;
        sections_.push_back(section);
        continue;
      }
    }
    Entry entry;
    size_t equals = line.find('=');
    if (equals == std::string::npos) {
      // A line without '=' keeps its whole text as the name with hasValue false, so Read treats it
      // as absent and Text writes it back unchanged.
      entry.name = line;
    } else {
      entry.name = TrimProfileSpace(line.substr(0, equals));
      entry.value = TrimProfileSpace(line.substr(equals + 1));
      entry.hasValue = true;
    }
    // Before any header, back() is the unnamed section 0.
    sections_.back().entries.push_back(entry);
  }
}

ProfileText::Section* ProfileText::FindSection(const char* name) {
  for (Section& section : sections_)
    if (section.named && SameName(section.name, name)) return &section;
  return nullptr;
}

const ProfileText::Section* ProfileText::FindSection(const char* name) const {
  for (const Section& section : sections_)
    if (section.named && SameName(section.name, name)) return &section;
  return nullptr;
}

std::string ProfileText::Read(const char* section, const char* key, const char* absentValue,
                              size_t longest) const {
  std::string value;
  bool found = false;
  if (const Section* s = FindSection(section)) {
    for (const Entry& entry : s->entries) {
      if (!SameName(entry.name, key)) continue;
      if (entry.hasValue) {
        value = entry.value;
        found = true;
      }
      break;  // the first key of the name decides
    }
  }
  if (found) {
    value = TrimProfileSpace(value);  // a written value keeps its trailing blanks in the file
    // Example: 'abc' in single quotes gives abc; a lone quotation mark stays, since the size must
    // exceed 1.
    if (value.size() > 1 && (value[0] == '"' || value[0] == '\'') &&
        value.back() == value[0])
      value = value.substr(1, value.size() - 2);
  } else {
    value = absentValue ? absentValue : "";
    while (!value.empty() && value.back() == ' ') value.pop_back();
  }
  // The cut comes after the quotation marks are removed.
  if (value.size() > longest) value.resize(longest);
  return value;
}

void ProfileText::Write(const char* section, const char* key, const char* value) {
  // A null value removes only the first matching key and never creates a section.
  if (!value) {
    if (Section* s = FindSection(section)) {
      for (auto entry = s->entries.begin(); entry != s->entries.end(); ++entry) {
        if (SameName(entry->name, key)) {
          s->entries.erase(entry);
          break;
        }
      }
    }
    return;
  }
  Section* s = FindSection(section);
  if (!s) {
    Section added;
    added.name = section;
    added.named = true;
    sections_.push_back(added);
    // The pointer into sections_ stays valid because nothing else is pushed before it is used.
    s = &sections_.back();
  }
  // The platform stores the value without its leading white space.
  std::string stored = value;
  size_t begin = 0;
  while (begin < stored.size() && IsProfileSpace(stored[begin])) ++begin;
  stored.erase(0, begin);
  // An entry of that name without '=' also matches here and gains a value.
  for (Entry& entry : s->entries) {
    if (SameName(entry.name, key)) {
      entry.value = stored;
      entry.hasValue = true;
      return;
    }
  }
  Entry entry;
  entry.name = key;
  entry.value = stored;
  entry.hasValue = true;
  s->entries.push_back(entry);
}

std::string ProfileText::Text() const {
  std::string text;
  for (const Section& section : sections_) {
    // The unnamed section writes no header line.
    if (section.named) text += "[" + section.name + "]\r\n";
    for (const Entry& entry : section.entries) {
      text += entry.name;
      if (entry.hasValue) text += "=" + entry.value;
      text += "\r\n";
    }
  }
  return text;
}

// Entries without a value are listed too.
std::vector<std::string> ProfileText::Keys(const char* section) const {
  std::vector<std::string> keys;
  if (const Section* s = FindSection(section))
    for (const Entry& entry : s->entries) keys.push_back(entry.name);
  return keys;
}

}  // namespace vorna

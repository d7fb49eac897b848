#pragma once
#include <string>
#include <vector>

namespace vorna {

// A private profile (INI) file held in memory, answering as the Windows private-profile calls
// answer for the same bytes (tests/support/profile_cases.h holds the cases that a test under
// Wine checks against the real calls):
// - section and key names match without regard to case; only the first section of a name is
//   searched, and in it the first key of a name wins;
// - names and values lose the blanks, tabs and other white space around them; a value enclosed
//   in a matching pair of single or double quotation marks loses the marks;
// - an absent key (or a line with that name but no "=") gives the absent value, without its
//   trailing blanks; every answer is cut at `longest` characters;
// - a line "[name]" starts a section; lines before the first section belong to no section;
//   any other line without "=" (a comment, a broken header, binary noise) is kept but never
//   matches a key that has a value;
// - a write replaces the first matching key's value, or appends the key at the end of the first
//   matching section, or appends a new section at the end of the file. The value loses its
//   leading white space (its trailing blanks stay in the file, a read drops them). A write of a
//   null value removes the first key of that name.
// The text is taken as single-byte characters: a file in a Unicode form is the platform's to
// convert.
class ProfileText {
 public:
  ProfileText();                                 // an empty file
  explicit ProfileText(const std::string& text);  // a file with this content

  std::string Read(const char* section, const char* key, const char* absentValue, size_t longest) const;
  void Write(const char* section, const char* key, const char* value);

  // The file as the profile calls write it: CR LF line ends, no blank lines, one "name=value" or
  // other line per entry.
  std::string Text() const;

  // The key names of the first section of that name, in file order.
  std::vector<std::string> Keys(const char* section) const;

 private:
  struct Entry {
    std::string name;
    std::string value;
    bool hasValue = false;
  };
  struct Section {
    std::string name;
    bool named = false;
    std::vector<Entry> entries;
  };

  Section* FindSection(const char* name);
  const Section* FindSection(const char* name) const;

  std::vector<Section> sections_;
};

}  // namespace vorna

// Private-profile (INI) files and what the profile calls answer on them. The native tests hold
// MemoryProfile to these answers; a test under Wine runs the same cases through the platform's
// GetPrivateProfileStringA and WritePrivateProfileStringA on a real file and holds both to them.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vorna {

// One read: the answer expected when section and key are looked up in file with an answer of at
// most longest characters.
struct ProfileReadCase {
  const char* name;
  std::optional<std::string> file;  // the file's content; nullopt: there is no file
  const char* section;
  const char* key;
  const char* absent;  // the value given for an absent key
  size_t longest;      // the longest answer (the reader's buffer holds longest + 1 bytes)
  // For an absent key or file this is the absent value after trimming and cutting.
  std::string expected;
};

inline std::vector<ProfileReadCase> ProfileReadCases() {
  // 300 characters exceed the 255 most cases allow, so the same value is cut at 255 in one case
  // and fits whole when longest is 300.
  const std::string longValue(300, 'v');
  // 5000 characters exceed 4096; the cases require that such a line neither hides the key after it
  // nor is answered beyond 4096 characters.
  const std::string hugeValue(5000, 'h');
  // The table requires case-insensitive, blank-trimmed names, that only the first section and the
  // first key of a name count, and LF or missing line ends. Comment lines and lines without '='
  // are not keys. One matching pair of surrounding quotes is removed and inner blanks kept. The
  // absent value loses trailing blanks and is cut too: "0123456789" with longest 4 gives "0123".
  return {
      {"plain", "[USERDEFINED]\r\nAppF1=calc\r\n", "USERDEFINED", "AppF1", "<absent>", 259, "calc"},
      {"section and key in other case", "[userdefined]\r\nappf1=calc\r\n", "USERDEFINED", "AppF1",
       "<absent>", 259, "calc"},
      {"names asked for in other case", "[Settings]\r\nWPos=1\r\n", "SETTINGS", "wpos", "<absent>", 255,
       "1"},
      {"blanks and tabs around name and value", "[S]\r\n \t Key \t=  \t value with  blanks \t \r\n", "S",
       "Key", "<absent>", 255, "value with  blanks"},
      {"blanks around the name asked for", "[S]\r\nKey=1\r\n", " S ", " Key\t", "<absent>", 255, "1"},
      {"blanks before a section header", "  [S]\r\nKey=1\r\n", "S", "Key", "<absent>", 255, "1"},
      {"LF line ends", "[S]\nKey=1\n", "S", "Key", "<absent>", 255, "1"},
      {"last line without a line end", "[S]\r\nKey=1", "S", "Key", "<absent>", 255, "1"},
      {"first of two keys wins", "[S]\nKey=one\nKEY=two\n", "S", "Key", "<absent>", 255, "one"},
      {"only the first section of a name is searched", "[S]\nA=1\n[s]\nB=2\n", "S", "B", "<absent>", 255,
       "<absent>"},
      {"absent key", "[S]\nOther=1\n", "S", "Key", "<absent>", 255, "<absent>"},
      {"absent section", "[T]\nKey=1\n", "S", "Key", "<absent>", 255, "<absent>"},
      {"no file", std::nullopt, "S", "Key", "<absent>", 255, "<absent>"},
      {"empty file", "", "S", "Key", "<absent>", 255, "<absent>"},
      {"key before any section", "Key=1\n[S]\n", "S", "Key", "<absent>", 255, "<absent>"},
      {"line without equals sign", "[S]\nKey\nKey=later\n", "S", "Key", "<absent>", 255, "<absent>"},
      {"comment line is no key", "[S]\n;Key=1\n", "S", "Key", "<absent>", 255, "<absent>"},
      {"present but empty", "[S]\nKey=\n", "S", "Key", "<absent>", 255, ""},
      {"double quotes removed", "[S]\nKey=\"quoted value\"\n", "S", "Key", "<absent>", 255, "quoted value"},
      {"single quotes removed", "[S]\nKey='x'\n", "S", "Key", "<absent>", 255, "x"},
      {"blanks inside quotes kept", "[S]\nKey=\"  x  \"\n", "S", "Key", "<absent>", 255, "  x  "},
      {"empty quote pair", "[S]\nKey=\"\"\n", "S", "Key", "<absent>", 255, ""},
      {"unmatched quote kept", "[S]\nKey=\"x'\n", "S", "Key", "<absent>", 255, "\"x'"},
      {"lone quote kept", "[S]\nKey=\"\n", "S", "Key", "<absent>", 255, "\""},
      {"quote only at the end kept", "[S]\nKey=x\"\n", "S", "Key", "<absent>", 255, "x\""},
      {"cut at longest", "[S]\nKey=123456789\n", "S", "Key", "<absent>", 3, "123"},
      {"long value cut at the reader's buffer", "[S]\r\nKey=" + longValue + "\r\n", "S", "Key",
       "<absent>", 255, longValue.substr(0, 255)},
      {"long value that fits", "[S]\r\nKey=" + longValue + "\r\n", "S", "Key", "<absent>", 300,
       longValue},
      {"very long line", "[S]\r\nKey=" + hugeValue + "\r\nNext=2\r\n", "S", "Next", "<absent>",
       255, "2"},
      {"very long value cut", "[S]\r\nKey=" + hugeValue + "\r\n", "S", "Key", "<absent>", 4096,
       hugeValue.substr(0, 4096)},
      {"long quoted value cut", "[S]\r\nKey=\"" + longValue + "\"\r\n", "S", "Key", "<absent>", 255,
       longValue.substr(0, 255)},
      {"value holding an equals sign", "[S]\nKey=a=b\n", "S", "Key", "<absent>", 255, "a=b"},
      {"broken section header is a plain line", "[S]\n[broken\nKey=1\n", "S", "Key", "<absent>", 255, "1"},
      {"bytes above 127 kept", "[S]\nKey=\xe4\xf6\x01\xff\n", "S", "Key", "<absent>", 255,
       "\xe4\xf6\x01\xff"},
      {"absent value loses its trailing blanks", "[S]\n", "S", "Key", "default  ", 255, "default"},
      {"absent value is cut", "[S]\n", "S", "Key", "0123456789", 4, "0123"},
      {"absent value without a file", std::nullopt, "S", "Key", "default  ", 255, "default"},
  };
}

// One write; a case applies its writes in the order listed, each seeing the effect of the ones
// before.
struct ProfileWrite {
  const char* section;
  const char* key;
  const char* value;  // null: the key is removed
};

// A read made after all writes, with the answer expected; reads use the 255-character limit the
// long-value case shows.
struct ProfileLookup {
  const char* section;
  const char* key;
  const char* expected;  // null: absent
};

// A starting file, the writes applied to it, the reads that must then hold, and the exact text the
// file must end with.
struct ProfileWriteCase {
  const char* name;
  std::optional<std::string> file;  // nullopt: no file before the writes
  std::vector<ProfileWrite> writes;
  std::vector<ProfileLookup> afterwards;
  // Exact bytes: the cases expect blank lines dropped, comments kept, CR LF line ends, written
  // lines as "name=value" without blanks around the name, and lines not written left as they were,
  // quotes included.
  std::string text;  // the file afterwards
};

inline std::vector<ProfileWriteCase> ProfileWriteCases() {
  // Static, so that the c_str() pointers stored in the case entries stay valid after the function
  // returns.
  static const std::string longValue(300, 'w');  // longer than a read of 255 characters takes
  static const std::string longValueRead = longValue.substr(0, 255);
  // The cases require that a write goes to the first section and first key of its name, with case
  // ignored. New keys are appended to the end of their section, after any comment lines in it, and
  // new sections to the end of the file. A null value removes only that first key and changes
  // nothing when the section or key is absent. A value keeps trailing blanks but loses leading
  // ones, so " 5 " is stored as "5 " and read back as "5".
  return {
      {"a write creates the file",
       std::nullopt,
       {{"S", "Key", "v"}},
       {{"S", "Key", "v"}, {"s", "KEY", "v"}},
       "[S]\r\nKey=v\r\n"},
      {"a write replaces the first key of the name and keeps the others",
       "[A]\r\nx=1\r\nX=2\r\n[B]\r\ny=1\r\n",
       {{"a", "X", "new"}},
       {{"A", "x", "new"}, {"B", "y", "1"}},
       "[A]\r\nx=new\r\nX=2\r\n[B]\r\ny=1\r\n"},
      {"new keys join their section, new sections the file",
       "[A]\r\nx=1\r\n[B]\r\ny=1\r\n",
       {{"A", "z", "3"}, {"C", "w", "4"}},
       {{"A", "x", "1"}, {"A", "z", "3"}, {"B", "y", "1"}, {"C", "w", "4"}, {"B", "z", nullptr}},
       "[A]\r\nx=1\r\nz=3\r\n[B]\r\ny=1\r\n[C]\r\nw=4\r\n"},
      {"a line without equals sign is given a value",
       "[S]\r\nKey\r\n",
       {{"S", "Key", "v"}},
       {{"S", "Key", "v"}},
       "[S]\r\nKey=v\r\n"},
      {"values written are read back as written, a long one cut",
       "[S]\r\n",
       {{"S", "Plain", "a b"}, {"S", "Long", longValue.c_str()}, {"S", "Empty", ""}},
       {{"S", "Plain", "a b"}, {"S", "Long", longValueRead.c_str()}, {"S", "Empty", ""}},
       "[S]\r\nPlain=a b\r\nLong=" + longValue + "\r\nEmpty=\r\n"},
      {"blank lines and comments around a write",
       "; top\r\n\r\n[A]\r\nx=1\r\n\r\n; note\r\n[B]\r\ny=1\r\n\r\n",
       {{"A", "z", "2"}, {"B", "y", "3"}},
       {{"A", "x", "1"}, {"A", "z", "2"}, {"B", "y", "3"}},
       "; top\r\n[A]\r\nx=1\r\n; note\r\nz=2\r\n[B]\r\ny=3\r\n"},
      {"blanks around a replaced key and value",
       "[A]\r\n  x  =  1  \r\n [B] \r\ny = \"q\"\r\n",
       {{"A", "x", "2"}, {"B", "w", " 5 "}},
       {{"A", "x", "2"}, {"B", "y", "q"}, {"B", "w", "5"}},
       "[A]\r\nx=2\r\n[B]\r\ny=\"q\"\r\nw=5 \r\n"},
      {"a null value removes the first key of the name and nothing else",
       "[A]\r\nx=1\r\nX=2\r\ny=3\r\n",
       {{"a", "X", nullptr}, {"A", "absent", nullptr}, {"Missing", "x", nullptr}},
       {{"A", "x", "2"}, {"A", "y", "3"}, {"Missing", "x", nullptr}},
       "[A]\r\nX=2\r\ny=3\r\n"},
      {"a write to the second section of a name goes to the first",
       "[S]\r\na=1\r\n[S]\r\nb=2\r\n",
       {{"S", "b", "3"}},
       {{"S", "b", "3"}, {"S", "a", "1"}},
       "[S]\r\na=1\r\nb=3\r\n[S]\r\nb=2\r\n"},
  };
}

}  // namespace vorna

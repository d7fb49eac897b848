// The system's recent lists: the histories that the common open and save dialogs keep in the
// registry, one list per file extension, as the MR&ULists menu shows them.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace vorna {

constexpr int MRU_LIST_LIMIT = 32;      // lists (sub-menus) shown at most
constexpr int MRU_ENTRY_LIMIT = 26;     // entries of one list at most: one per value letter
constexpr size_t MRU_NAME_LIMIT = 64;   // characters of a list name
constexpr size_t MRU_VALUE_SIZE = 260;  // bytes of a registry value read, terminator included
constexpr unsigned MRU_FIRST_ID = 50000;

// The key of a list below HKEY_CURRENT_USER is this prefix followed by the list's name.
extern const char MRU_REGISTRY_KEY[];

// The list names of an "MRULists" value: its ";"-separated fields in order, each cut to
// MRU_NAME_LIMIT characters, at most MRU_LIST_LIMIT of them. An empty field, or the end of the
// value, ends the names.
std::vector<std::string> MruListNames(const char* mruLists);

// The menu id of entry `entry` of list `list`: 50000 + 26 x list + entry.
unsigned MruEntryId(int list, int entry);

// Read access to the registry keys of the lists.
class MruRegistry {
 public:
  virtual ~MruRegistry();
  // Opens the key (below HKEY_CURRENT_USER) for reading values; false when it cannot be opened.
  virtual bool Open(const std::string& key) = 0;
  // A text value of the open key. False when it is absent, cannot be read, or does not fit in
  // MRU_VALUE_SIZE bytes with its terminator.
  virtual bool Read(const char* valueName, std::string& value) = 0;
  // Closes the key that Open opened.
  virtual void Close() = 0;
};

// The entries of the list `name`, most recent first: the key MRU_REGISTRY_KEY + name holds a
// value "MRUList" whose characters name the entry values in order; its first MRU_ENTRY_LIMIT
// characters are taken, and each value that can be read and is not "" is an entry. A key that
// cannot be opened, and an "MRUList" that cannot be read or is "", give no entries.
std::vector<std::string> ReadMruEntries(const std::string& name, MruRegistry& registry);

}  // namespace vorna

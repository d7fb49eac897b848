/*
 * Splits the "MRULists" value into list names, reads each list's entries through the MruRegistry
 * interface in the order its "MRUList" letters give, and numbers the menu items that show them.
 * Read is used only after a successful Open, and Close follows only then.
 */
#include "core/documents/system_recent_lists.h"

namespace vorna {

const char MRU_REGISTRY_KEY[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU\\";

MruRegistry::~MruRegistry() = default;

std::vector<std::string> MruListNames(const char* mruLists) {
  std::vector<std::string> names;
  if (!mruLists) return names;
  const char* field = mruLists;
  // A leading ';' is an empty field and stops the names at once.
  while (*field && *field != ';' && names.size() < static_cast<size_t>(MRU_LIST_LIMIT)) {
    const char* end = field;
    while (*end && *end != ';') ++end;
    size_t length = static_cast<size_t>(end - field);
    names.emplace_back(field, length < MRU_NAME_LIMIT ? length : MRU_NAME_LIMIT);
    // The last field has no ';' after it and ends at the terminator, which stops the loop.
    field = *end ? end + 1 : end;
  }
  return names;
}

unsigned MruEntryId(int list, int entry) {
  // Example: list 2, entry 3 gives 50000 + 52 + 3 = 50055.
  return MRU_FIRST_ID + static_cast<unsigned>(MRU_ENTRY_LIMIT * list + entry);
}

std::vector<std::string> ReadMruEntries(const std::string& name, MruRegistry& registry) {
  std::vector<std::string> entries;
  if (!registry.Open(MRU_REGISTRY_KEY + name)) return entries;
  std::string order;
  if (registry.Read("MRUList", order)) {
    // Only the first 26 letters are used, one per possible value.
    if (order.size() > static_cast<size_t>(MRU_ENTRY_LIMIT)) order.resize(MRU_ENTRY_LIMIT);
    for (char letter : order) {
      // Each letter is itself the name of the value that holds that entry.
      const char valueName[2] = {letter, 0};
      std::string entry;
      if (registry.Read(valueName, entry) && !entry.empty()) entries.push_back(entry);
    }
  }
  registry.Close();
  return entries;
}

}  // namespace vorna

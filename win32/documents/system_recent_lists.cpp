#include "documents/system_recent_lists.h"

#include <string>
#include <vector>

#include "core/common/strings.h"
#include "core/documents/system_recent_lists.h"
#include "settings/settings_state.h"
#include "view/window_state.h"

// The entries of the list being read: full paths, most recent first.
static char MRUEntries[26][260];
static int MRUEntryCount;

// Puts MRUEntries into subMenu, entry k at position k with the id of entry k of list listIndex.
static void FillMRUSubMenu(HMENU subMenu, const char* name, int listIndex);

namespace {

// The lists' keys below HKEY_CURRENT_USER, opened for reading values only.
class RegistryLists : public vorna::MruRegistry {
 public:
  ~RegistryLists() override { Close(); }
  bool Open(const std::string& key) override {
    Close();
    return RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &key_) == ERROR_SUCCESS;
  }
  bool Read(const char* valueName, std::string& value) override {
    char buffer[vorna::MRU_VALUE_SIZE + 1];
    DWORD size = vorna::MRU_VALUE_SIZE;  // a longer value fails with ERROR_MORE_DATA
    if (!key_ ||
        RegQueryValueExA(key_, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
      return false;
    buffer[size < vorna::MRU_VALUE_SIZE ? size : vorna::MRU_VALUE_SIZE] = 0;  // stored without its terminator
    value = buffer;
    return true;
  }
  void Close() override {
    if (key_) RegCloseKey(key_);
    key_ = nullptr;
  }

 private:
  HKEY key_ = nullptr;
};

// Takes every item out of menu; sub-menus of its items are kept, not destroyed.
void EmptyMenu(HMENU menu) {
  for (int n = GetMenuItemCount(menu); n > 0; --n)
    if (!RemoveMenu(menu, 0, MF_BYPOSITION)) break;
}

}  // namespace

void FillMRUListsMenu() try {
  if (!MRUListsMenu) return;
  EmptyMenu(MRUListsMenu);
  for (HMENU subMenu : MRUSubMenus)
    if (subMenu) EmptyMenu(subMenu);
  std::vector<std::string> names = vorna::MruListNames(Settings.MRULists);
  RegistryLists registry;
  for (size_t i = 0; i < names.size(); ++i) {
    HMENU subMenu = MRUSubMenus[i];
    if (!subMenu) continue;
    MRUEntryCount = 0;
    for (const std::string& entry : vorna::ReadMruEntries(names[i], registry)) {
      if (MRUEntryCount == vorna::MRU_ENTRY_LIMIT) break;
      vorna::CopyBounded(MRUEntries[MRUEntryCount++], sizeof MRUEntries[0], entry.c_str());
    }
    if (GetMenuItemCount(MRUListsMenu) > 0) AppendMenuA(MRUListsMenu, MF_SEPARATOR, 0, nullptr);
    UINT state = MRUEntryCount > 0 ? MF_ENABLED : MF_GRAYED;
    AppendMenuA(MRUListsMenu, MF_POPUP | MF_STRING | state, reinterpret_cast<UINT_PTR>(subMenu), names[i].c_str());
    if (MRUEntryCount > 0) FillMRUSubMenu(subMenu, names[i].c_str(), static_cast<int>(i));
  }
} catch (...) {
  // Without memory for the names or entries the menu shows what it holds so far.
}

static void FillMRUSubMenu(HMENU subMenu, const char* /*name: the popup item carries it*/, int listIndex) {
  for (int k = 0; k < MRUEntryCount; ++k)
    InsertMenuA(subMenu, k, MF_BYPOSITION | MF_STRING, vorna::MruEntryId(listIndex, k), MRUEntries[k]);
}

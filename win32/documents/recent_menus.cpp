/*
 * Keeps the recent-file and favourite path lists in Settings and mirrors them into the menu bar.
 * AddRecentFile and AddFavorite reorder the lists, and BuildRecentMenu and BuildFavoritesMenu then
 * insert or relabel menu items with shortened labels. Each item's command id is its list index
 * added to a first id. ShowMRUListsMenu inserts or removes a popup at bar position 4, which shifts
 * the Favorites menu one place, so FavoritesMenuIndex reads that position's text before favourites
 * are built.
 */
#include "documents/recent_menus.h"

#include <cstring>

#include "core/common/strings.h"
#include "core/settings/menu_labels.h"
#include "core/settings/path_lists.h"
#include "core/settings/settings_values.h"
#include "resources/resource.h"
#include "settings/settings_state.h"
#include "view/document_state.h"
#include "view/window_state.h"

namespace {

constexpr int LABEL_LENGTH = 32;
const char MRU_MENU_TEXT[] = "MR&ULists";
constexpr int MRU_MENU_POSITION = 4;

// The position of the Favorites menu in the menu bar: 5, or 6 while MR&ULists is shown.
int FavoritesMenuIndex(HMENU menu) {
  char text[64] = "";
  // If the call fails, text stays "" and the answer is 5.
  GetMenuStringA(menu, MRU_MENU_POSITION, text, sizeof text, MF_BYPOSITION);
  return std::strcmp(text, MRU_MENU_TEXT) == 0 ? 6 : 5;
}

void ShortLabel(char (&label)[PATH_BUFFER], const char* path) {
  vorna::CopyBounded(label, sizeof label, path);
  vorna::ShortenMenuLabel(label, LABEL_LENGTH);
}

// Finds the item by command id, also inside submenus, so the whole bar can be passed. An item
// without text counts as absent.
bool MenuHasItem(HMENU menu, UINT id, char* text = nullptr, int size = 0) {
  char buffer[PATH_BUFFER];
  if (!text) {
    text = buffer;
    size = sizeof buffer;
  }
  return GetMenuStringA(menu, id, text, size, MF_BYCOMMAND) > 0;
}

}  // namespace

int AddRecentFile(char* path) {
  return vorna::AddToPathList(path, vorna::RECENT_FILES_COUNT, vorna::PATH_LIST_RECENT, Settings);
}

int AddFavorite(char* path) {
  return vorna::AddToPathList(path, vorna::FAVORITES_COUNT, vorna::PATH_LIST_FAVORITES, Settings);
}

void BuildRecentMenu(HMENU menu, int position) {
  HMENU fileMenu = GetSubMenu(menu, 0);
  if (!fileMenu) return;
  for (int i = 0; i < vorna::RECENT_FILES_COUNT; ++i) {
    char label[PATH_BUFFER];
    ShortLabel(label, Settings.RecentFiles[i]);
    if (!label[0]) continue;
    // Ids follow the list index, not the shown order: entry 2 is IDM_RECENT_FIRST + 2 even when
    // earlier entries are empty.
    UINT id = IDM_RECENT_FIRST + i;
    char current[PATH_BUFFER];
    // A missing item is inserted, and an existing one is relabelled only when its text differs,
    // ignoring case.
    if (!MenuHasItem(menu, id, current, sizeof current))
      InsertMenuA(fileMenu, position + i, MF_BYPOSITION | MF_STRING, id, label);
    else if (lstrcmpiA(current, label) != 0)
      ModifyMenuA(menu, id, MF_BYCOMMAND | MF_STRING, id, label);
  }
  // A separator between the recent files and Exit.
  for (int at = 1; at < 20; ++at) {
    char text[65] = "";
    if (GetMenuStringA(fileMenu, at, text, 64, MF_BYPOSITION) <= 0) continue;
    if (!std::strstr(text, "xit")) continue;
    char before[65] = "";
    // A separator has no text, so one is added only when the item above Exit is not already a
    // separator.
    if (GetMenuStringA(fileMenu, at - 1, before, 64, MF_BYPOSITION) > 0)
      InsertMenuA(fileMenu, at, MF_BYPOSITION | MF_SEPARATOR, at, nullptr);
    break;
  }
}

void BuildFavoritesMenu(HMENU menu) {
  HMENU favMenu = GetSubMenu(menu, FavoritesMenuIndex(menu));
  if (!favMenu) return;
  // Strips items from the top down to the separator, or down to Add Favorite. The count bounds the
  // loop, and the separator also goes when the list is empty.
  for (int n = GetMenuItemCount(favMenu); n > 0; --n) {
    UINT id = GetMenuItemID(favMenu, 0);
    if (id == IDM_FAVORITES_SEPARATOR && Settings.Favorites[0][0]) break;
    if (id == IDM_ADDFAVORITE) break;
    if (!RemoveMenu(favMenu, 0, MF_BYPOSITION)) break;
  }
  if (!Settings.Favorites[0][0]) return;
  int position = 0;
  for (int i = 0; i < vorna::FAVORITES_COUNT; ++i) {
    char label[PATH_BUFFER];
    ShortLabel(label, Settings.Favorites[i]);
    if (!label[0]) continue;
    // Positions run on without gaps while ids keep their list index.
    InsertMenuA(favMenu, position++, MF_BYPOSITION | MF_STRING, IDM_FAVORITE_FIRST + i, label);
  }
  int count = GetMenuItemCount(favMenu);
  for (int at = 1; at < count; ++at) {
    if (GetMenuItemID(favMenu, at) != IDM_ADDFAVORITE) continue;
    if (GetMenuItemID(favMenu, at - 1) != IDM_FAVORITES_SEPARATOR)
      InsertMenuA(favMenu, at, MF_BYPOSITION | MF_SEPARATOR, IDM_FAVORITES_SEPARATOR, nullptr);
    break;
  }
}

void ShowMRUListsMenu(bool show) {
  if (!MainMenu) return;
  // The popup is made once, with a placeholder item.
  if (!MRUListsMenu) {
    MRUListsMenu = CreatePopupMenu();
    if (!MRUListsMenu) return;
    AppendMenuA(MRUListsMenu, MF_STRING, IDM_MRU_FIRST, "(empty)");
  }
  char text[64] = "";
  GetMenuStringA(MainMenu, MRU_MENU_POSITION, text, sizeof text, MF_BYPOSITION);
  bool shown = std::strcmp(text, MRU_MENU_TEXT) == 0;
  if (show && !shown) {
    InsertMenuA(MainMenu, MRU_MENU_POSITION, MF_BYPOSITION | MF_POPUP | MF_STRING,
                reinterpret_cast<UINT_PTR>(MRUListsMenu), MRU_MENU_TEXT);
    // The bar is redrawn so the change shows at once.
    DrawMenuBar(MainWindow);
  } else if (!show && shown) {
    // Taken out of the bar, not destroyed: the popup is kept for a later show.
    RemoveMenu(MainMenu, MRU_MENU_POSITION, MF_BYPOSITION);
    DrawMenuBar(MainWindow);
  }
}

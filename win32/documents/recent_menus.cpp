#include "documents/recent_menus.h"

#include <cstring>

#include "core/documents/paths.h"

int AddToPathList(char* path, int count, char (*list)[260]) {
  if (!path) return 0;
  if (path[0] == ' ') {
    size_t skip = 0;
    while (path[skip] == ' ' || path[skip] == '\t') ++skip;
    std::memmove(path, path + skip, std::strlen(path + skip) + 1);
  }
  if (!path[0] || (count != 7 && count != 24)) return 0;
  for (int i = 0; i < count; ++i) {
    if (lstrcmpiA(path, list[i]) != 0) continue;
    if (i == 0) return 0;
    std::memcpy(list[i], list[0], 260);
    vorna::CopyBounded(list[0], 260, path);
    return 1;
  }
  std::memmove(list[1], list[0], static_cast<size_t>(count - 1) * 260);
  vorna::CopyBounded(list[0], 260, path);
  return 1;
}

// The menus of the lists come with the recent-files work; until then they stay as the resource has them.
void BuildRecentMenu(HMENU, int) {}
void BuildFavoritesMenu(HMENU) {}
void ShowMRUListsMenu(bool) {}
void FillMRUListsMenu() {}
void BuildInsertMenuLabels() {}
void SetRotate13Label() {}

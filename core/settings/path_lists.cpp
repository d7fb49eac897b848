/*
 * Keeps the recent-files and favorites lists with the newest path first, writing straight into the
 * fixed-size slots of SettingsValues.
 */
#include "core/settings/path_lists.h"

#include <cstring>

#include "core/common/strings.h"
#include "core/documents/paths.h"

namespace vorna {

int AddToPathList(char* path, int count, int list, SettingsValues& values) {
  if (!path) return 0;
  if (path[0] == ' ') {
    size_t skip = std::strspn(path, " \t");
    std::memmove(path, path + skip, std::strlen(path + skip) + 1);
  }
  if (!path[0]) return 0;

  char (*slots)[LIST_PATH_SIZE] = nullptr;
  int size = 0;
  if (list == PATH_LIST_RECENT) {
    slots = values.RecentFiles;
    size = RECENT_FILES_COUNT;
  } else if (list == PATH_LIST_FAVORITES) {
    slots = values.Favorites;
    size = FAVORITES_COUNT;
  } else {
    return 0;
  }
  if (count > size) count = size;
  if (count < 1) return 0;

  char entry[LIST_PATH_SIZE];
  // The path is copied into a full-size buffer so that the memcpy calls below can always move a
  // whole slot of LIST_PATH_SIZE bytes.
  CopyBounded(entry, sizeof entry, path);
  for (int i = 0; i < count; ++i) {
    if (CompareNoCaseAscii(slots[i], entry) != 0) continue;
    if (i == 0) return 0;
    // A match trades places with slot 0 instead of moving to the top: with A, B, C and C added
    // again, the list becomes C, B, A.
    std::memcpy(slots[i], slots[0], LIST_PATH_SIZE);
    std::memcpy(slots[0], entry, LIST_PATH_SIZE);
    return 1;
  }
  // Only the first count slots shift, so slot count - 1 is lost even when the list has more slots.
  for (int i = count - 1; i > 0; --i) std::memcpy(slots[i], slots[i - 1], LIST_PATH_SIZE);
  std::memcpy(slots[0], entry, LIST_PATH_SIZE);
  return 1;
}

}  // namespace vorna

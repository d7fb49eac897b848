// Recent files, favourites and the system's recent lists, and their menus.
#pragma once
#include <windows.h>

// Puts path first in Settings.RecentFiles or Settings.Favorites. 1 when the list changed.
int AddRecentFile(char* path);
int AddFavorite(char* path);
// Where the recent files go in the File menu: before the separator above Exit.
constexpr int RECENT_FILES_MENU_POSITION = 13;

void BuildRecentMenu(HMENU menu, int position);
void BuildFavoritesMenu(HMENU menu);
void ShowMRUListsMenu(bool show);

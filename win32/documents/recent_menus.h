// Recent files, favourites, the system's recent lists, and the menu texts that follow settings.
#pragma once
#include <windows.h>

// Puts path first in Settings.RecentFiles or Settings.Favorites. 1 when the list changed.
int AddRecentFile(char* path);
int AddFavorite(char* path);
void BuildRecentMenu(HMENU menu, int position);
void BuildFavoritesMenu(HMENU menu);
void ShowMRUListsMenu(bool show);
void FillMRUListsMenu();
void BuildInsertMenuLabels();
void SetRotate13Label();

// Recent files, favourites, the system's recent lists, and the menu texts that follow settings.
#pragma once
#include <windows.h>

// Puts path first in a list of `count` slots (7: RecentFiles, 24: Favorites). 1 when it changed.
int AddToPathList(char* path, int count, char (*list)[260]);
void BuildRecentMenu(HMENU menu, int position);
void BuildFavoritesMenu(HMENU menu);
void ShowMRUListsMenu(bool show);
void FillMRUListsMenu();
void BuildInsertMenuLabels();
void SetRotate13Label();

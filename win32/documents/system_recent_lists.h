// The MR&ULists menu: the recent lists of the system's open and save dialogs, read from the
// registry (never written) each time the menu opens.
#pragma once
#include <windows.h>

// The entries of the list being read: full paths, most recent first.
extern char MRUEntries[26][260];
extern int MRUEntryCount;

// Refills MRUListsMenu and its sub-menus MRUSubMenus from the registry: one sub-menu per name of
// MRULists, greyed when its list has no entries.
void FillMRUListsMenu();

// Puts MRUEntries into subMenu, entry k at position k with the id of entry k of list listIndex.
void FillMRUSubMenu(HMENU subMenu, const char* name, int listIndex);

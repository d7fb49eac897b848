// The MR&ULists menu: the recent lists of the system's open and save dialogs, read from the
// registry (never written) each time the menu opens.
#pragma once
#include <windows.h>

// Refills MRUListsMenu and its sub-menus MRUSubMenus from the registry: one sub-menu per name of
// MRULists, greyed when its list has no entries.
void FillMRUListsMenu();

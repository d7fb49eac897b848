/*
 * Rewrites menu entries from the current settings: each Insert entry's label from its insert
 * string and number, and the Rotate13 entry's label from AppF4.
 */
#include "tools/tool_menus.h"

#include <string>

#include "core/settings/menu_labels.h"
#include "resources/resource.h"
#include "settings/settings_state.h"
#include "view/window_state.h"

void BuildInsertMenuLabels() {
  // Without a main menu there is nothing to relabel.
  if (!MainMenu) return;
  for (int i = 0; i < vorna::INSERT_STRINGS_COUNT; ++i) {
    // The label's number is one-based: string 0 shows as 1.
    std::string label = vorna::InsertMenuLabel(Settings.InsertStrings[i], i + 1);
    ModifyMenuA(MainMenu, IDM_INSERT_FIRST + i, MF_BYCOMMAND | MF_STRING, IDM_INSERT_FIRST + i, label.c_str());
  }
}

void SetRotate13Label() {
  if (!MainMenu) return;
  std::string label = vorna::Rotate13Label(Settings.AppF4);
  ModifyMenuA(MainMenu, IDM_ROT13, MF_BYCOMMAND | MF_STRING, IDM_ROT13, label.c_str());
}

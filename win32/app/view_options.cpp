/*
 * Keeps the Word Wrap and Status Bar options in step: the commands and the settings re-read all go
 * through SetWordWrap and ToggleBarAndStore, which change Settings, the view and the menu
 * together. While the text wraps, the status bar is hidden and its menu item is greyed. Turning
 * wrapping off brings the bar back only when StatusBarSetting asks for it. SetWordWrap saves the
 * view position before re-creating the view and restores it afterwards, and puts the setting back
 * when the view cannot be replaced.
 */
#include "app/view_options.h"

#include "resources/resource.h"
#include "settings/settings_state.h"
#include "view/caption.h"
#include "view/document_state.h"
#include "view/edit_view.h"
#include "view/status_bar.h"
#include "view/window_state.h"

namespace {

// Only visibility is flipped here; the stored value is StatusBarSetting, so hiding the bar while
// the text wraps leaves the user's choice in the file unchanged.
void ToggleBarAndStore() {
  ToggleStatusBar();
  WriteIntSettingToFile("USERDEFINED", "Statusbar", Settings.StatusBarSetting ? 1 : 0);
}

// False when the view could not be replaced: it keeps its text and wrapping, nothing changes.
bool SetWordWrap(bool wrap) {
  // Kept so that a failed rewrap leaves the setting exactly as it was.
  int previousSetting = Settings.WordWrapSetting;
  Settings.WordWrapSetting = wrap ? 1 : 0;
  SaveViewPosition();
  if (!RewrapEditView(wrap)) {
    // The view could not be replaced: it keeps its text, wrapping, scroll and selection.
    Settings.WordWrapSetting = previousSetting;
    return false;
  }
  RestoreViewPosition();
  // Example: turning wrapping on with the bar shown hides it; turning it off with StatusBarSetting
  // 1 and the bar hidden shows it again.
  if (EditWrapping() && StatusBarShown())
    ToggleBarAndStore();
  else if (!EditWrapping() && Settings.StatusBarSetting && !StatusBarShown())
    ToggleBarAndStore();
  CheckWordWrapMenu(wrap);
  return true;
}

}  // namespace

void CheckWordWrapMenu(bool on) {
  CheckMenuItem(MainMenu, IDM_WORDWRAP, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
  UINT state = MF_BYCOMMAND | (on ? MF_GRAYED : MF_ENABLED);
  EnableMenuItem(MainMenu, IDM_STATUSBAR, state);
  EnableMenuItem(MainMenu, IDM_GOTOLINE, state);
}

void WordWrapCommand() {
  if (!SetWordWrap(!EditWrapping())) return;
  SetFocus(EditView);
  WriteIntSettingToFile("USERDEFINED", "WordBreak", Settings.WordWrapSetting);
}

void StatusBarCommand() {
  Settings.StatusBarSetting = !Settings.StatusBarSetting;
  ToggleBarAndStore();
  if (!StatusBarShown()) UpdateCaption(DocumentPath);
}

void ShowUnwrapped() {
  if (EditView && EditWrapping()) SetWordWrap(false);
}

void ApplyViewSettings(const ViewSettingsRead& read) {
  if (!EditView || !MainMenu) return;
  if (read.statusBar != Settings.StatusBarSetting) {
    // While wrapping, the bar must stay hidden, so only the setting and its check mark change; the
    // word-wrap step below may then show the bar.
    if (EditWrapping()) {
      Settings.StatusBarSetting = read.statusBar;
      CheckStatusBarMenu();
    } else {
      StatusBarCommand();
    }
  }
  if ((read.wordWrap != 0) != EditWrapping()) WordWrapCommand();
}

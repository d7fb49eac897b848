// The view options Word Wrap and Status Bar: the stored choices Settings.WordWrapSetting and
// StatusBarSetting, the edit view's wrapping, the status bar's visibility and their check marks,
// kept in step. The commands and the re-read of the settings file both come here.
#pragma once

#include "settings/settings_io.h"

// Word Wrap: the text wrapped or not, in a re-created view; the status bar hides while the text
// wraps and comes back afterwards when its setting says so. "WordBreak" is stored.
void WordWrapCommand();

// Status Bar: the setting turned over, the bar shown or hidden and "Statusbar" stored.
void StatusBarCommand();

// Shows a wrapping view unwrapped (Set Default Settings), with the setting, its check mark and
// the status bar brought in step; "WordBreak" is not stored.
void ShowUnwrapped();

// After the settings file was read again: a changed "WordBreak" or "Statusbar" is applied as the
// commands would, so that the view, the menu and the settings agree. While the text wraps only
// the status bar's setting changes.
void ApplyViewSettings(const ViewSettingsRead& read);

// The Word Wrap check mark; the Status Bar and Goto Line items are greyed while the text wraps.
void CheckWordWrapMenu(bool on);

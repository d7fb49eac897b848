// File > Follow End: once a second the bytes the document's file gained are read, converted as a
// load converts them, and appended; the view then shows the end. Per document, never stored.
#pragma once
#include "documents/file_watch.h"

bool FollowingEnd();

// The menu command: switches following on (for a document with a path) or off.
void ToggleFollowEnd();
void StopFollowing();

// The menu item: checked while following, greyed for a text without a path.
void UpdateFollowMenu();

// The timer's look at the file. Appends what it gained itself; the outcome asks for a whole reload
// (smaller or replaced) or tells that the file is gone (following has then stopped).
FileChangeOutcome FollowTick();

// After every load: the document followed goes on from its new end; another document stops it.
void FollowAfterLoad();

// The view's text changed: typing into it turns following off.
void OnViewTextChanged();

// The state before the main window exists.
void InitFollowState();

// Opening a document into the edit view.
#pragma once

// What an open did; the command acts on it.
struct LoadOutcome {
  bool textShown = false;    // the view shows a text of the file now (the character table is gone)
  bool partlyShown = false;  // only part of the file's text: the document has no name now, and
                             // the user is to be told (ShowPartlyShown)
  bool handOff = false;      // too large for this system: PendingOpen.path is for the alternative
                             // editor
};

// IDM_OPEN: opens the pending request (documents/open_request.h), or asks with the open dialog
// when its source is OpenFrom::Dialog.
LoadOutcome LoadDocument();

// The message that the file of PendingOpen.path was too large to be shown whole.
void ShowPartlyShown();

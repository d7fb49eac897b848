#include "app/key_commands.h"

#include <climits>

#include "core/common/strings.h"
#include "external/run_program.h"
#include "resources/resource.h"
#include "settings/settings_state.h"
#include "tools/clipboard_paste.h"
#include "tools/tool_commands.h"
#include "tools/tool_state.h"
#include "view/document_state.h"
#include "view/edit_view.h"
#include "view/window_state.h"

namespace {

// Set by Ctrl+Z: the next Ctrl+H takes the undo back instead of opening Replace.
bool UndoMark;
// Which way the next F11 switches the main window (not kept in step with other ways of
// maximising).
bool MaximizeToggle;

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Runs a command before the key goes on.
void SendCommand(UINT id) { SendMessageA(MainWindow, WM_COMMAND, id, 0); }
// Runs a command after the key's own handling.
void PostCommand(UINT id, LPARAM lParam = 0) { PostMessageA(MainWindow, WM_COMMAND, id, lParam); }

// F1, F2, F4, F9, F10: the program of the setting with the document, or ROT13 for "Rotate13".
void RunProgramKey(const char* program) {
  if (!program[0]) return;
  if (vorna::CompareNoCaseAscii(program, "Rotate13") == 0)
    SendCommand(IDM_ROT13);
  else
    RunWithDocument(program, DocumentPath);
}

// Ctrl+Q, Alt+Q, Alt+R: reloads the document; without one the key goes on.
bool Reload() {
  if (!DocumentPath[0]) return true;
  SendCommand(IDM_RELOAD);
  return false;
}

// Ctrl+H after Ctrl+Z takes the control's undo back. The mark is cleared first: the undo marks
// the text modified again, so a text that differs from the file still asks to be saved.
void TakeBackUndo(HWND view) {
  UndoMark = false;
  SendMessageA(view, EM_SETMODIFY, FALSE, 0);
  if (SendMessageA(view, EM_CANUNDO, 0, 0)) SendMessageA(view, WM_UNDO, 0, 0);
}

}  // namespace

void InitKeyState() { UndoMark = MaximizeToggle = false; }

bool OnViewKeyDown(UINT message, WPARAM key) {
  switch (key) {
    case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
      // Ctrl+Alt is AltGr on many layouts, where these keys type characters of their own.
      if (message == WM_KEYDOWN && Held(VK_CONTROL) && !Held(VK_MENU))
        SendCommand(static_cast<UINT>(IDM_INSERT_FIRST + (key - '1')));
      break;
    case VK_RETURN:
      if (Held(VK_MENU) && DocumentPath[0]) {
        PostCommand(IDM_PROPERTIES);
        return false;
      }
      break;
    case VK_ESCAPE: SendMessageA(MainWindow, WM_CLOSE, 0, 0); break;
    case VK_PRIOR: case VK_NEXT: case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
      UpdateStatusPosition();
      break;
    case VK_INSERT:
      // Shift+Insert pastes without a WM_PASTE in some edit controls: convert here as well.
      // With Ctrl or Alt held the key does not paste, and the clipboard is left alone.
      if (Held(VK_SHIFT) && !Held(VK_CONTROL) && !Held(VK_MENU)) ConvertClipboardText();
      break;
    case VK_F1: RunProgramKey(Settings.AppF1); break;
    case VK_F2: RunProgramKey(Settings.AppF2); break;
    case VK_F3: SendCommand(IDM_FINDNEXT); break;
    case VK_F4: if (!Held(VK_MENU)) RunProgramKey(Settings.AppF4); break;  // Alt+F4 closes the window
    case VK_F5: SendCommand(Held(VK_CONTROL) ? IDM_WORDWRAP : IDM_INSERTBREAKS); break;
    case VK_F6: SendCommand(IDM_HTMLHEX); break;
    case VK_F7: if (Settings.AppF7F8[0]) RunWithDocument(Settings.AppF7F8, DocumentPath); break;
    case VK_F8:  // hands the document over and closes
      if (Settings.AppF7F8[0] && RunWithDocument(Settings.AppF7F8, DocumentPath))
        PostMessageA(MainWindow, WM_CLOSE, 0, 0);
      break;
    case VK_F9: RunProgramKey(Settings.AppF9); break;
    case VK_F10: RunProgramKey(Settings.AppF10); break;
    case VK_F11:
      ShowWindow(MainWindow, MaximizeToggle ? SW_SHOWNORMAL : SW_SHOWMAXIMIZED);
      MaximizeToggle = !MaximizeToggle;
      break;
    case VK_F12: ShowWindow(MainWindow, SW_MINIMIZE); break;  // to the task bar, not the tray
  }
  return true;
}

bool OnViewChar(HWND view, WPARAM character) {
  if (!Held(VK_CONTROL)) return true;  // Backspace (8) and the rest edit as usual
  switch (character) {
    case 1: SendMessageA(view, EM_SETSEL, 0, -1); return false;                // Ctrl+A
    case 2: PostCommand(IDM_ABOUT, 1); return false;                            // Ctrl+B
    case 5: SendMessageA(MainWindow, UM_EXPLOREFOLDER, 0, 0); return false;    // Ctrl+E
    case 6: SendCommand(IDM_FIND); return false;                                // Ctrl+F
    case 7: SendCommand(IDM_GOTOLINE); return false;                            // Ctrl+G
    case 8:                                                                     // Ctrl+H
      if (UndoMark)
        TakeBackUndo(view);
      else
        SendCommand(IDM_REPLACE);
      return false;
    case 12: SendCommand(IDM_LONGDATE); return false;                           // Ctrl+L
    case 16: PostCommand(IDM_PRINT); return false;                              // Ctrl+P
    case 17: return Reload();                                                   // Ctrl+Q
    case 21: SendCommand(IDM_SHORTDATE); return false;                          // Ctrl+U
    case 23: SendCommand(IDM_WORDWRAP); return false;                           // Ctrl+W
    case 26: UndoMark = true; return true;                                      // Ctrl+Z: the control undoes
  }
  return true;
}

bool OnViewSysChar(WPARAM character) {
  if (!Held(VK_MENU)) return true;
  switch (character) {
    case 'n': PostCommand(IDM_NEWWINDOW); return false;
    case 'q': case 'r': return Reload();
    case 's': PostCommand(IDM_STDOUT); return false;
  }
  return true;  // upper case (Shift, Caps Lock) goes on to the menu mnemonics
}

void OnViewDoubleClick(HWND view) {
  // Once the table has been typed into it is the user's text: a double click only selects.
  if (CharTableMode <= 0 || SendMessageA(view, EM_GETMODIFY, 0, 0)) return;
  CharTableMode = CharTableMode == INT_MAX ? 2 : CharTableMode + 1;
  SendCommand(IDM_PRINTCHARS);
}

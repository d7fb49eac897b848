/*
 * Carries out the main window's menu commands. RunCommand first checks the id against four ranges:
 * insert strings, system lists, recent files and favorites. Any other id is looked up in
 * CommandTable and its routine is called. The whole-text tools run inside a BusyScope, and
 * RecordOwnSettingsWrites follows every table command. Save and Save As pass their outcome through
 * ApplySaveOutcome before AfterSave refreshes the recent list, the modified mark and the caption.
 */
#include "app/commands.h"

#include <cstdio>

#include "app/view_options.h"
#include "appearance/appearance.h"
#include "core/common/strings.h"
#include "documents/file_format.h"
#include "documents/file_watch.h"
#include "documents/follow.h"
#include "documents/load.h"
#include "documents/open_request.h"
#include "documents/recent_menus.h"
#include "documents/save.h"
#include "external/external_commands.h"
#include "printing/printing.h"
#include "resources/resource.h"
#include "search/search_commands.h"
#include "settings/settings_io.h"
#include "settings/settings_state.h"
#include "tools/decode_commands.h"
#include "tools/line_commands.h"
#include "tools/tool_commands.h"
#include "tools/tool_menus.h"
#include "tools/tool_state.h"
#include "view/busy.h"
#include "view/caption.h"
#include "view/document_state.h"
#include "view/edit_view.h"
#include "view/message_boxes.h"
#include "view/window_state.h"

// Clears the path and the title, the line-end flag, the encoding, the char table mode and the NUL
// flag, then empties the view. The modified mark is cleared after the text is emptied, and the
// caption is updated last from the now empty path.
void NewCommand() {
  DocumentPath[0] = Settings.DocumentTitle[0] = 0;
  LinuxFlag = false;
  ResetDocumentEncoding();
  CheckFormatMenu(LinuxFlag);
  CharTableMode = 0;
  NulFlag = false;
  SetWindowTextA(EditView, "");
  SendMessageA(EditView, EM_SETMODIFY, FALSE, 0);
  UpdateStatusPosition();
  UpdateCaption(DocumentPath);
}

// The caption reads "title on name" when ReadComputerName succeeds, and only the window title
// otherwise. The buffer has 160 bytes beyond PATH_BUFFER to hold the title and " on ".
void AboutCommand() {
  char name[PATH_BUFFER];
  char caption[PATH_BUFFER + 160];
  if (ReadComputerName(name))
    std::snprintf(caption, sizeof caption, "%s on %s", WindowTitle, name);
  else
    vorna::CopyBounded(caption, sizeof caption, WindowTitle);
  CaptionBox(AboutText, MB_ICONINFORMATION, caption);
}

// A large-file hand-off uses the path of PendingOpen. The char table mode is reset and following
// is set up only when the text was shown. The partly-shown note comes last, after any of the
// above.
void OpenCommand() {
  LoadOutcome outcome = LoadDocument();
  if (outcome.handOff) HandOffLargeFile(PendingOpen.path);
  if (outcome.textShown) {
    CharTableMode = 0;
    FollowAfterLoad();
  }
  if (outcome.partlyShown) ShowPartlyShown();
}

void ExitCommand() { SendMessageA(MainWindow, WM_CLOSE, 0, 0); }

// Does nothing for an unnamed document. The view position is saved before the reload request is
// posted.
void ReloadCommand() {
  if (!DocumentPath[0]) return;
  SaveViewPosition();
  PostOpenRequest(DocumentPath, OpenFrom::Reload);
}

// Runs only after a successful save. It adds the path to the recent files and rebuilds that menu,
// then clears the modified mark and updates the caption.
static void AfterSave() {
  AddRecentFile(DocumentPath);
  BuildRecentMenu(MainMenu, RECENT_FILES_MENU_POSITION);
  SendMessageA(EditView, EM_SETMODIFY, FALSE, 0);
  UpdateCaption(DocumentPath);
}

// While closing, this only marks the settings file as not writable. Otherwise it reads the
// user-defined values back and rebuilds the program texts only if that read was complete. It then
// reapplies the view settings and rebuilds the menus and labels those settings feed.
void ApplySettingsFileSaved() {
  if (ClosingFlag) {
    SettingsWritable = false;
    return;
  }
  ViewSettingsRead read = LoadUserDefinedFromFile();
  if (read.complete) BuildProgramTexts();
  SetRotate13Label();
  ApplyViewSettings(read);
  ShowMRUListsMenu(Settings.MRUListsEnabled);
  BuildFavoritesMenu(MainMenu);
  BuildInsertMenuLabels();
}

// Reapplies the settings when the save wrote the settings file, even if the save itself reports
// failure. The return value is true only for a saved document.
bool ApplySaveOutcome(const SaveOutcome& outcome) {
  if (outcome.settingsFileWritten) ApplySettingsFileSaved();
  return outcome.saved;
}

void SaveCommand() {
  if (ApplySaveOutcome(SaveDocument(DocumentPath, SaveMode::ToPath))) AfterSave();
}

// The format change is accepted only after the save succeeds and AfterSave has run.
void SaveAsCommand() {
  if (!ApplySaveOutcome(SaveDocument(DocumentPath, SaveMode::AskName))) return;
  AfterSave();
  AcceptFormatChange();
}

// Colors, font and repaint are applied whether the answer is Yes or No.
void DefaultsCommand() {
  if (CaptionBox("Put Settings back to Default ?", MB_YESNO | MB_ICONQUESTION) == IDYES) {
    ResetSettings();
    SpecialFontActive = IsSpecialFontFile(DocumentPath);
    ShowUnwrapped();
  }
  ApplyBackgroundColor();
  ApplyEditFont(EditView);
  RepaintEditView();
}

void IniFileCommand() { PostOpenRequest(SettingsFile, OpenFrom::SettingsFile); }

// Returns when there is no path or the file no longer exists.
void PropertiesCommand() {
  if (!DocumentPath[0] || GetFileAttributesA(DocumentPath) == INVALID_FILE_ATTRIBUTES) return;
  ShowFileProperties(DocumentPath);
}

void AddFavoriteCommand() {
  if (!DocumentPath[0]) return;
  char path[PATH_BUFFER];
  vorna::CopyBounded(path, sizeof path, DocumentPath);
  AddFavorite(path);
  BuildFavoritesMenu(MainMenu);
  WriteFavoritesToFile();
}

namespace {

// One entry of CommandTable: a menu id and the routine, without arguments, that it runs.
struct Command {
  UINT id;
  void (*run)();
};

// Every menu command of the main window and the routine that carries it out.
const Command CommandTable[] = {
    {IDM_ADDFAVORITE, AddFavoriteCommand},
    {IDM_NEW, NewCommand},
    {IDM_OPEN, OpenCommand},
    {IDM_ABOUT, AboutCommand},
    {IDM_EXIT, ExitCommand},
    {IDM_BKCOLOR, ChooseBackgroundColorCommand},
    {IDM_TEXTCOLOR, ChooseTextColorCommand},
    {IDM_PRINTCHARS, PrintCharsCommand},
    {IDM_RELOAD, ReloadCommand},
    {IDM_FOLLOWEND, ToggleFollowEnd},
    {IDM_SAVE, SaveCommand},
    {IDM_DEFAULTS, DefaultsCommand},
    {IDM_SAVEAS, SaveAsCommand},
    {IDM_FIND, FindCommand},
    {IDM_FINDNEXT, FindNextCommand},
    {IDM_REPLACE, ReplaceCommand},
    {IDM_PRINT, PrintCommand},
    {IDM_REMOVEBREAKS, RemoveLineBreaksCommand},
    {IDM_INSERTBREAKS, InsertLineBreaksCommand},
    {IDM_REMOVEQUOTES, RemoveQuoteCharsCommand},
    {IDM_DEFAULTFONT, ChooseDefaultFontCommand},
    {IDM_SPECIALFONT, ChooseSpecialFontCommand},
    {IDM_SPECIALTYPES, SpecialTypesCommand},
    {IDM_NEWWINDOW, NewWindowCommand},
    {IDM_INIFILE, IniFileCommand},
    {IDM_STDOUT, StdoutCommand},
    {IDM_ALIGNXML, AlignXmlCommand},
    {IDM_FORMAT_PC, FormatPcCommand},
    {IDM_FORMAT_LINUX, FormatLinuxCommand},
    {IDM_ENCODING_ANSI, [] { EncodingCommand(IDM_ENCODING_ANSI); }},
    {IDM_ENCODING_UTF8, [] { EncodingCommand(IDM_ENCODING_UTF8); }},
    {IDM_ENCODING_UTF8_SIGNATURE, [] { EncodingCommand(IDM_ENCODING_UTF8_SIGNATURE); }},
    {IDM_ENCODING_UTF16_LE, [] { EncodingCommand(IDM_ENCODING_UTF16_LE); }},
    {IDM_ENCODING_UTF16_BE, [] { EncodingCommand(IDM_ENCODING_UTF16_BE); }},
    {IDM_PROPERTIES, PropertiesCommand},
    {IDM_HTMLHEX, DecodeHtmlHexCommand},
    {IDM_SCRIPTHEX, DecodeScriptHexCommand},
    {IDM_BASE64, DecodeBase64Command},
    {IDM_BASE64FILE, Base64ToFileCommand},
    {IDM_ROT13, Rotate13Command},
    {IDM_WORDWRAP, WordWrapCommand},
    {IDM_STATUSBAR, StatusBarCommand},
    {IDM_GOTOLINE, GotoLineCommand},
    {IDM_SHORTDATE, ShortDateCommand},
    {IDM_LONGDATE, LongDateCommand},
};

// The whole-text tools without a dialog: each shows that it is working while it runs.
const UINT WholeTextTools[] = {IDM_HTMLHEX,      IDM_SCRIPTHEX,     IDM_BASE64,       IDM_ROT13,
                               IDM_REMOVEBREAKS, IDM_INSERTBREAKS,  IDM_REMOVEQUOTES, IDM_ALIGNXML};

// Linear search over WholeTextTools.
bool IsWholeTextTool(UINT id) {
  for (UINT tool : WholeTextTools)
    if (tool == id) return true;
  return false;
}

// The open request is posted only if the menu holds an item with this id. When GetMenuString
// returns 0, the stored path is ignored.
void OpenListEntry(UINT id, const char* path, OpenFrom source) {
  char label[PATH_BUFFER];
  if (GetMenuStringA(MainMenu, id, label, sizeof label, MF_BYCOMMAND) <= 0) return;
  PostOpenRequest(path, source);
}

}  // namespace

// Ids in the ranges are served before the table. For example, IDM_INSERT_FIRST + 2 types
// Settings.InsertStrings[2]. An id that is neither in a range nor in the table does nothing.
void RunCommand(UINT id) {
  if (id >= IDM_INSERT_FIRST && id <= IDM_INSERT_LAST) {
    TypeText(Settings.InsertStrings[id - IDM_INSERT_FIRST]);
    return;
  }
  if (id >= IDM_MRU_FIRST && id <= IDM_MRU_LAST) {
    char text[PATH_BUFFER] = "";
    GetMenuStringA(MainMenu, id, text, sizeof text, MF_BYCOMMAND);
    // System list entries that are empty or begin with '(' are not opened.
    if (text[0] && text[0] != '(') PostOpenRequest(text, OpenFrom::SystemList);
    return;
  }
  if (id >= IDM_RECENT_FIRST && id <= IDM_RECENT_LAST) {
    OpenListEntry(id, Settings.RecentFiles[id - IDM_RECENT_FIRST], OpenFrom::RecentFile);
    return;
  }
  if (id >= IDM_FAVORITE_FIRST && id <= IDM_FAVORITE_LAST) {
    OpenListEntry(id, Settings.Favorites[id - IDM_FAVORITE_FIRST], OpenFrom::Favorite);
    return;
  }
  for (const Command& command : CommandTable) {
    if (command.id != id) continue;
    if (IsWholeTextTool(id)) {
      // The busy state ends when this scope closes, after the tool has returned.
      BusyScope busy(BusyWork::Working);
      command.run();
    } else {
      command.run();
    }
    // Its writes of settings are the program's own, also into a settings file shown.
    RecordOwnSettingsWrites();
    return;
  }
}

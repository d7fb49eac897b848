#include "documents/save.h"

#include <windows.h>
#include <commdlg.h>

#include <cstdio>
#include <cstring>

#include "core/common/strings.h"
#include "core/documents/line_endings.h"
#include "core/documents/paths.h"
#include "documents/file_dialogs.h"
#include "documents/file_encoding.h"
#include "documents/file_watch.h"
#include "documents/settings_file.h"
#include "documents/recent_menus.h"
#include "documents/safe_write.h"
#include "settings/settings_state.h"
#include "view/buffers.h"
#include "view/busy.h"
#include "view/caption.h"
#include "view/document_state.h"
#include "view/edit_view.h"
#include "view/message_boxes.h"
#include "view/view_text.h"
#include "view/window_state.h"

namespace {

bool AskFormatQuestion() {
  int answer = CaptionBox("File will not be saved in its original format ! Save anyway ?",
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  return answer == IDYES;
}

bool ShowSaveDialog(char* buffer) {
  if (buffer[0]) {
    vorna::DirectoryOfPath(Settings.OpenDirectory, buffer);
    if (Settings.OpenDirectory[0]) vorna::FileNameOfPath(buffer);
  } else {
    vorna::CopyBounded(buffer, PATH_BUFFER, Settings.DefaultFileName);
  }
  char filter[1024];
  BuildFileFilter(filter);
  OPENFILENAMEA dialog;
  PrepareFileDialog(dialog, buffer, filter, OFN_OVERWRITEPROMPT);
  return GetSaveFileNameA(&dialog) != 0;
}

// Names the file that was to be written: DocumentTitle may still hold the name of a file whose
// load failed, or of a Base64 output file.
void ShowCannotWrite(const char* path) {
  char name[PATH_BUFFER];
  vorna::CopyBounded(name, sizeof name, path);
  vorna::FileNameOfPath(name);
  char text[700];
  std::snprintf(text, sizeof text, "%s %s !", "Cannot write to file", name);
  CaptionBox(text, MB_ICONERROR);
}

// After a write that stopped once the file was touched: the file may be damaged, and the message
// names the files that hold the text.
void ShowDamaged(const char* path, const WriteReport& report) {
  char name[PATH_BUFFER];
  vorna::CopyBounded(name, sizeof name, path);
  vorna::FileNameOfPath(name);
  char text[1200];
  int used = std::snprintf(text, sizeof text, "%s %s !\nThe file may be damaged or missing.", "Cannot write to file",
                           name);
  if (report.newContent[0] && used > 0 && static_cast<size_t>(used) < sizeof text)
    used += std::snprintf(text + used, sizeof text - used, "\nThe whole text is kept in:\n%s", report.newContent);
  if (report.oldContent[0] && used > 0 && static_cast<size_t>(used) < sizeof text)
    used += std::snprintf(text + used, sizeof text - used, "\nThe file's old content is kept in:\n%s", report.oldContent);
  if (!report.newContent[0] && used > 0 && static_cast<size_t>(used) < sizeof text)
    std::snprintf(text + used, sizeof text - used, "\nThe whole text is only in this window.");
  CaptionBox(text, MB_ICONERROR);
}

enum class TextTaken { Taken, NoMemory, NotFetched };

// The bytes to write, taken from the edit view before the file is touched: the line ends of the
// document's format first, then its encoding. A view that gives no text although it has one must
// not be written as an empty file.
TextTaken TakeText(const char** bytes, size_t* count) {
  int length = TakeViewText(EditView, WorkBufferStore);
  if (length < 0) return TextTaken::NoMemory;  // reported
  if (length == 0 && GetWindowTextLengthA(EditView) > 0) return TextTaken::NotFetched;
  size_t text = static_cast<size_t>(length);
  // The LF form is never longer: converted where it stands. Then the document's encoding.
  if (LinuxFlag) text = vorna::ConvertToLf(WorkBuffer(), WorkBuffer(), text);
  if (!EncodeFileText(WorkBuffer(), text, DocumentEncoding, bytes, count)) return TextTaken::NoMemory;  // reported
  return TextTaken::Taken;
}

}  // namespace

SaveOutcome SaveDocument(char* path, SaveMode mode) {
  SaveOutcome result;
  if (mode == SaveMode::ToPath && FormatWillChange()) {
    if (!AskFormatQuestion()) return result;
    AcceptFormatChange();
  }
  char buffer[PATH_BUFFER];
  vorna::CopyBounded(buffer, sizeof buffer, path);
  if (!buffer[0]) CheckPathReachable(Settings.OpenDirectory);
  if (mode != SaveMode::ToPath || !buffer[0]) {
    if (!ShowSaveDialog(buffer)) return result;
    vorna::CopyBounded(path, PATH_BUFFER, buffer);
    vorna::DirectoryOfPath(Settings.OpenDirectory, path);
    if (mode == SaveMode::ChooseNameOnly) {
      result.saved = true;
      return result;
    }
  }
  if (!ConfirmOverwriteIfChanged(path)) return result;
  BusyScope busy(BusyWork::Saving, path);
  const char* bytes = nullptr;
  size_t count = 0;
  TextTaken taken = TakeText(&bytes, &count);
  if (taken != TextTaken::Taken) {
    if (taken == TextTaken::NotFetched) ShowCannotWrite(path);
    return result;
  }
  WriteReport report;
  WriteOutcome outcome = SafeWriteFile(path, bytes, count, &report);
  // The program's own write, also one that failed on the way: never a change by another program.
  if (outcome != WriteOutcome::NotOpened) RecordDocumentFile(path, ReadFileStamp(path));
  if (outcome != WriteOutcome::NotOpened && !ClosingFlag) UpdateCaption(path);
  if (outcome == WriteOutcome::Damaged) {
    ShowDamaged(path, report);
    return result;
  }
  if (outcome != WriteOutcome::Written) {
    ShowCannotWrite(path);
    return result;
  }
  result.saved = true;
  result.settingsFileWritten = IsSettingsFile(path);
  return result;
}

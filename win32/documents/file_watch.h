// Changes made to the shown file by other programs: the file's state recorded whenever the program
// reads or writes it, and the questions asked when it differs.
#pragma once
#include "core/documents/file_watch.h"

// What the main window does after a question was answered.
enum class FileChangeOutcome {
  Nothing,
  Reload,        // reload the document, keeping caret and scroll as Reload does
  MarkModified,  // the file is gone: the text is marked modified, so that closing asks
};

// The file's state as the system tells it, without opening it.
vorna::FileStamp ReadFileStamp(const char* path);

// The record: `stamp` is the state of the file at `path` the document now stands for.
void RecordDocumentFile(const char* path, const vorna::FileStamp& stamp);
// The state recorded for `path`; false when the record is for another file (or none).
bool RecordedStamp(const char* path, vorna::FileStamp* stamp);

// After the program's own writes into the settings file: when the document is that file, its new
// state becomes the record.
void RecordOwnSettingsWrites();

// On activation: compares the record of the document with its file and asks, as its state
// demands; whatever the answer, the file's state then becomes the record. `modified`: the text's
// modified mark.
FileChangeOutcome CheckDocumentFile(bool modified);

// The message that the document's file no longer exists (also when following it); the record
// then says so, and the box is shown once.
FileChangeOutcome TellFileGone();

// Before saving to `path`: when it is the document's file and another program changed it since
// the record, asks whether to overwrite it. False: nothing may be written. The state becomes the
// record whatever the answer.
bool ConfirmOverwriteIfChanged(const char* path);

// True while one of these questions is shown: no other is asked meanwhile.
bool FileQuestionShown();

// No record: the state before the main window exists.
void InitFileWatchState();

// Files in UTF-8 and UTF-16: loaded into the code page (1252 under these tests), shown, saved
// back in their own form, converted through the File Format menu, with the main window hosted
// in-process so that the menu and the status bar can be read.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "view/window_state.h"
#include "view/edit_view.h"
#include "view/document_state.h"
#include "documents/file_encoding.h"
#include "documents/open_request.h"
#include "resources/resource.h"
#include "support/in_process.h"
#include "support/vorna_driver.h"

using vt::InProcessVorna;
using vt::RunScript;
using vt::StatusText;
using vt::ViewText;

namespace {

std::string S(const char* bytes, size_t n) { return std::string(bytes, n); }

const UINT ENCODING_ITEMS[] = {IDM_ENCODING_ANSI, IDM_ENCODING_UTF8, IDM_ENCODING_UTF8_SIGNATURE,
                               IDM_ENCODING_UTF16_LE, IDM_ENCODING_UTF16_BE};

void Open(InProcessVorna& app, const std::string& path) {
  PostOpenRequest(path.c_str(), OpenFrom::Drop);
  app.Pump();
}

void Command(InProcessVorna& app, UINT id) {
  SendMessageA(app.main(), WM_COMMAND, id, 0);
  app.Pump();
}

// The one encoding item checked in the File Format menu, or 0 when none or more than one is.
UINT CheckedEncoding() {
  UINT checked = 0;
  for (UINT id : ENCODING_ITEMS) {
    if (!vt::MenuChecked(id)) continue;
    if (checked) return 0;
    checked = id;
  }
  return checked;
}

vt::DialogStep Press(int button, std::string* text) {
  return [button, text](HWND box) {
    *text = vt::MessageBoxText(box);
    vt::ClickButton(box, button);
  };
}

// The user's edit: the whole text replaced, modified.
void Edit(const std::string& text) {
  SetWindowTextA(EditView, text.c_str());
  SendMessageA(EditView, EM_SETMODIFY, TRUE, 0);
}

struct FileCase {
  const char* name;
  std::string bytes;
  std::string shown;   // the view's text
  const char* status;  // status bar part 2
  UINT checked;        // the encoding item checked
  std::string edited;  // the file after the view's text became "d\xE9j\xE0 vu\r\n\x80" and Ctrl+S
  std::string saved;   // when it differs from bytes: one lone LF makes the whole text Linux format
};

const std::vector<FileCase>& FileCases() {
  static const std::vector<FileCase> cases = {
      {"ansi.txt", "caf\xE9\r\n", "caf\xE9\r\n", "ANSI", IDM_ENCODING_ANSI, "d\xE9j\xE0 vu\r\n\x80", ""},
      {"empty.txt", "", "", "ANSI", IDM_ENCODING_ANSI, "d\xE9j\xE0 vu\r\n\x80", ""},
      {"utf8.txt", "caf\xC3\xA9\n\xE2\x82\xAC", "caf\xE9\r\n\x80", "UTF-8", IDM_ENCODING_UTF8,
       "d\xC3\xA9j\xC3\xA0 vu\n\xE2\x82\xAC", ""},
      {"utf8-mixed.txt", "caf\xC3\xA9\r\nx\ny", "caf\xE9\r\nx\r\ny", "UTF-8", IDM_ENCODING_UTF8,
       "d\xC3\xA9j\xC3\xA0 vu\n\xE2\x82\xAC", "caf\xC3\xA9\nx\ny"},
      {"utf8sig.txt", "\xEF\xBB\xBF" "caf\xC3\xA9\r\n", "caf\xE9\r\n", "UTF-8 Sig", IDM_ENCODING_UTF8_SIGNATURE,
       "\xEF\xBB\xBF" "d\xC3\xA9j\xC3\xA0 vu\r\n\xE2\x82\xAC", ""},
      {"utf8sig-alone.txt", "\xEF\xBB\xBF", "", "UTF-8 Sig", IDM_ENCODING_UTF8_SIGNATURE,
       "\xEF\xBB\xBF" "d\xC3\xA9j\xC3\xA0 vu\r\n\xE2\x82\xAC", ""},
      {"utf16le.txt", S("\xFF\xFE" "c\0\xE9\0\n\0", 8), "c\xE9\r\n", "UTF-16 LE", IDM_ENCODING_UTF16_LE,
       S("\xFF\xFE" "d\0\xE9\0j\0\xE0\0 \0v\0u\0\n\0\xAC\x20", 20), ""},
      {"utf16be.txt", S("\xFE\xFF\0c\0\xE9\0\r\0\n", 10), "c\xE9\r\n", "UTF-16 BE", IDM_ENCODING_UTF16_BE,
       S("\xFE\xFF\0d\0\xE9\0j\0\xE0\0 \0v\0u\0\r\0\n\x20\xAC", 22), ""},
      {"utf16-alone.txt", "\xFF\xFE", "", "UTF-16 LE", IDM_ENCODING_UTF16_LE,
       S("\xFF\xFE" "d\0\xE9\0j\0\xE0\0 \0v\0u\0\r\0\n\0\xAC\x20", 22), ""},
      // Outside code page 1252: the bytes as they are, saved back as they are.
      {"utf8-greek.txt", "\xCE\xB1\xCE\xB2\r\n", "\xCE\xB1\xCE\xB2\r\n", "UTF-8 as bytes", IDM_ENCODING_ANSI,
       "d\xE9j\xE0 vu\r\n\x80", ""},
      {"utf8sig-greek.txt", "\xEF\xBB\xBF\xCE\xB1\n", "\xEF\xBB\xBF\xCE\xB1\r\n", "UTF-8 as bytes", IDM_ENCODING_ANSI,
       "d\xE9j\xE0 vu\n\x80", ""},
      // Not UTF-8 (an overlong form, an encoded surrogate): ANSI as ever.
      {"overlong.txt", "\xC3\xA9\xC0\xAF", "\xC3\xA9\xC0\xAF", "ANSI", IDM_ENCODING_ANSI, "d\xE9j\xE0 vu\r\n\x80", ""},
      {"surrogate.txt", "\xC3\xA9\xED\xA0\x80", "\xC3\xA9\xED\xA0\x80", "ANSI", IDM_ENCODING_ANSI,
       "d\xE9j\xE0 vu\r\n\x80", ""},
  };
  return cases;
}

class DocumentsEncoding : public ::testing::TestWithParam<bool> {
 protected:
  // With the parameter, the code page goes through the system's conversion calls, as a code page
  // of more than one byte per character does.
  void SetUp() override { UseConversionCallsOnly(GetParam()); }
  void TearDown() override { UseConversionCallsOnly(false); }
};

}  // namespace

TEST_P(DocumentsEncoding, EachFormIsShownSavedBackUnchangedAndEditedInItsForm) {
  InProcessVorna app;
  for (const FileCase& c : FileCases()) {
    SCOPED_TRACE(c.name);
    std::string path = app.folder().File(c.name);
    vt::WriteBytes(path, c.bytes);
    Open(app, path);
    EXPECT_EQ(ViewText(), c.shown);
    EXPECT_EQ(StatusText(2), c.status);
    EXPECT_EQ(CheckedEncoding(), c.checked);
    EXPECT_EQ(StatusText(0), path) << "part 0 keeps the path";
    // Another program's change: the save asks first, and Yes writes the text shown.
    vt::WriteBytes(path, "changed on disk");
    std::string question;
    vt::ScriptRun run = RunScript(IDM_SAVE, {Press(IDYES, &question)});
    EXPECT_EQ(run.handled, 1);
    EXPECT_EQ(run.strays, 0);
    EXPECT_NE(question.find("was changed by another program"), std::string::npos) << question;
    EXPECT_EQ(vt::ReadBytes(path), c.saved.empty() ? c.bytes : c.saved) << "saved unchanged";
    Edit("d\xE9j\xE0 vu\r\n\x80");
    Command(app, IDM_SAVE);
    EXPECT_EQ(vt::ReadBytes(path), c.edited);
    EXPECT_FALSE(vt::Modified());
  }
  app.Close();
}

TEST_P(DocumentsEncoding, TheMenuConvertsTheDocumentForTheNextSave) {
  InProcessVorna app;
  std::string path = app.folder().File("a.txt");
  vt::WriteBytes(path, "\xCE\xB1\n");  // UTF-8 outside the code page: its bytes as ANSI
  Open(app, path);
  ASSERT_EQ(StatusText(2), "UTF-8 as bytes");
  const struct {
    UINT id;
    const char* status;
    std::string bytes;
  } steps[] = {
      {IDM_ENCODING_UTF16_BE, "UTF-16 BE", S("\xFE\xFF\0\xCE\0\xB1\0\n", 8)},
      {IDM_ENCODING_UTF8, "UTF-8", "\xC3\x8E\xC2\xB1\n"},
      {IDM_ENCODING_UTF8_SIGNATURE, "UTF-8 Sig", "\xEF\xBB\xBF\xC3\x8E\xC2\xB1\n"},
      {IDM_ENCODING_UTF16_LE, "UTF-16 LE", S("\xFF\xFE\xCE\0\xB1\0\n\0", 8)},
      {IDM_ENCODING_ANSI, "ANSI", "\xCE\xB1\n"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.status);
    Command(app, step.id);
    EXPECT_EQ(StatusText(2), step.status);
    EXPECT_EQ(CheckedEncoding(), step.id);
    EXPECT_TRUE(vt::MenuChecked(IDM_FORMAT_LINUX)) << "the line-end group keeps its mark";
    Command(app, IDM_SAVE);
    EXPECT_EQ(vt::ReadBytes(path), step.bytes);
  }
  // The file written in UTF-8 reads back as UTF-8: the letters of the code page it was shown in.
  Command(app, IDM_ENCODING_UTF8);
  Command(app, IDM_SAVE);
  Command(app, IDM_RELOAD);
  EXPECT_EQ(ViewText(), "\xCE\xB1\r\n");
  EXPECT_EQ(StatusText(2), "UTF-8");
  // New and Print Chars give ANSI.
  Command(app, IDM_NEW);
  EXPECT_EQ(StatusText(2), "ANSI");
  EXPECT_EQ(CheckedEncoding(), static_cast<UINT>(IDM_ENCODING_ANSI));
  Open(app, path);
  ASSERT_EQ(StatusText(2), "UTF-8");
  Command(app, IDM_PRINTCHARS);
  EXPECT_EQ(StatusText(2), "ANSI");
  EXPECT_EQ(CheckedEncoding(), static_cast<UINT>(IDM_ENCODING_ANSI));
  app.Close();
}

TEST_P(DocumentsEncoding, Utf16ThatLosesCharactersAsksBeforeSaving) {
  InProcessVorna app;
  const struct {
    const char* name;
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"greek.txt", S("\xFF\xFE" "a\0\xB1\x03\r\0\n\0", 10), "a?\r\n"},
      {"pair.txt", S("\xFE\xFF\xD8\x3D\xDE\x00\0b", 8), "?b"},
      {"lone.txt", S("\xFF\xFE\x00\xDC" "b\0", 6), "?b"},
      {"odd.txt", S("\xFF\xFE" "a\0b", 5), "a?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = app.folder().File(c.name);
    vt::WriteBytes(path, c.bytes);
    Open(app, path);
    EXPECT_EQ(ViewText(), c.shown);
    std::string question;
    vt::ScriptRun run = RunScript(IDM_SAVE, {Press(IDNO, &question)});
    EXPECT_EQ(question, "File will not be saved in its original format ! Save anyway ?");
    EXPECT_EQ(vt::ReadBytes(path), c.bytes) << "No writes nothing";
    run = RunScript(IDM_SAVE, {Press(IDYES, &question)});
    std::string written = vt::ReadBytes(path);
    EXPECT_EQ(written.substr(0, 2), c.bytes.substr(0, 2)) << "still UTF-16, in its byte order";
    EXPECT_EQ(written.size(), 2 + 2 * c.shown.size());
    question.clear();
    run = RunScript(IDM_SAVE, {Press(IDNO, &question)});
    EXPECT_EQ(question, "") << "asked once";
  }
  app.Close();
}

INSTANTIATE_TEST_SUITE_P(CodePage, DocumentsEncoding, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("ConversionCalls") : std::string("Table");
                         });

// Changes made to the shown file by another program (this test): the questions on activation and
// before saving, and following a growing file.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "app/commands.h"
#include "documents/follow.h"
#include "documents/open_request.h"
#include "resources/resource.h"
#include "support/in_process.h"
#include "support/vorna_driver.h"
#include "view/document_state.h"
#include "view/edit_view.h"
#include "view/window_state.h"

using vt::TempFolder;
using vt::VornaProcess;

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// The program started on a file, its text shown.
struct Opened {
  Opened(const TempFolder& folder, const std::string& name, const std::string& bytes) : path(folder.File(name)) {
    vt::WriteBytes(path, bytes);
    process.reset(new VornaProcess(folder.path(), Quoted(path)));
    EXPECT_TRUE(process->WaitForMainWindow());
    EXPECT_TRUE(process->Sync());
  }
  VornaProcess& p() { return *process; }
  std::string path;
  std::unique_ptr<VornaProcess> process;
};

void Type(VornaProcess& p, const std::string& text) {
  for (char c : text) SendMessageA(p.edit(), WM_CHAR, static_cast<unsigned char>(c), 1);
}

// Another program adds bytes at the end of the file, as a log writer does.
void AppendBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  ASSERT_EQ(written, bytes.size());
}

// The main window becomes active, as when the user comes back to it.
void Activate(VornaProcess& p) { PostMessageA(p.main(), WM_ACTIVATE, WA_ACTIVE, 0); }

struct Box {
  std::string text;
  bool noIsDefault = false;
};

// Waits for the next message box, reads it and answers it with a button.
Box Answer(VornaProcess& p, int button) {
  Box box;
  HWND window = vt::WaitForDialog(p.id());
  EXPECT_NE(window, nullptr);
  if (!window) return box;
  box.text = vt::MessageBoxText(window);
  HWND no = GetDlgItem(window, IDNO);
  box.noIsDefault = no && (GetWindowLongA(no, GWL_STYLE) & BS_DEFPUSHBUTTON) == BS_DEFPUSHBUTTON;
  vt::ClickButton(window, button);
  vt::WaitFor([&] { return !IsWindow(window); });
  return box;
}

// The last line with text (the text ends in a line break) lies within the view's client area.
bool LastLineShown(VornaProcess& p) {
  LRESULT last = SendMessageA(p.edit(), EM_GETLINECOUNT, 0, 0) - 2;
  LRESULT at = SendMessageA(p.edit(), EM_POSFROMCHAR, SendMessageA(p.edit(), EM_LINEINDEX, last, 0), 0);
  RECT client;
  GetClientRect(p.edit(), &client);
  int y = static_cast<short>(HIWORD(at));
  return at != -1 && SendMessageA(p.edit(), EM_GETFIRSTVISIBLELINE, 0, 0) > 0 && y >= 0 && y < client.bottom;
}

// Every message sent so far has been handled and no box is shown.
bool NoBox(VornaProcess& p) { return p.Sync() && vt::FindDialog(p.id()) == nullptr; }

std::string Changed(const std::string& path) { return path + "\nwas changed by another program.\nReload it?"; }
std::string ChangedLosing(const std::string& path) {
  return path + "\nwas changed by another program.\nReload it and lose your changes?";
}
std::string Gone(const std::string& path) {
  return path + "\nno longer exists.\nThe text is kept; save it to keep the file.";
}
std::string Overwrite(const std::string& path) {
  return path + "\nwas changed by another program since it was opened or saved.\nOverwrite it?";
}

}  // namespace

TEST(FileChanged, ActivationAsksOnceForEachChangeAndYesReloads) {
  TempFolder folder;
  Opened opened(folder, "a.txt", "one\r\n");
  VornaProcess& p = opened.p();
  Activate(p);
  EXPECT_TRUE(NoBox(p));  // nothing changed

  vt::WriteBytes(opened.path, "two lines\r\n");
  Activate(p);
  Box box = Answer(p, IDNO);
  EXPECT_EQ(box.text, Changed(opened.path));
  EXPECT_FALSE(box.noIsDefault);
  EXPECT_EQ(p.Text(), "one\r\n");  // No keeps the text
  Activate(p);
  EXPECT_TRUE(NoBox(p));  // the answered change is not asked again

  vt::WriteBytes(opened.path, "three lines\r\n");
  Activate(p);
  EXPECT_EQ(Answer(p, IDYES).text, Changed(opened.path));
  EXPECT_TRUE(p.WaitUntil([&] { return p.Text() == "three lines\r\n"; }));
  EXPECT_FALSE(p.Modified());
  Activate(p);
  EXPECT_TRUE(NoBox(p));
}

TEST(FileChanged, ModifiedTextAsksWithNoAsDefault) {
  TempFolder folder;
  Opened opened(folder, "m.txt", "mine\r\n");
  VornaProcess& p = opened.p();
  Type(p, "edited ");
  vt::WriteBytes(opened.path, "theirs\r\n");
  Activate(p);
  Box box = Answer(p, IDNO);
  EXPECT_EQ(box.text, ChangedLosing(opened.path));
  EXPECT_TRUE(box.noIsDefault);
  EXPECT_EQ(p.Text(), "edited mine\r\n");
  EXPECT_TRUE(p.Modified());
  Activate(p);
  EXPECT_TRUE(NoBox(p));

  vt::WriteBytes(opened.path, "theirs again\r\n");
  Activate(p);
  EXPECT_EQ(Answer(p, IDYES).text, ChangedLosing(opened.path));
  EXPECT_TRUE(p.WaitUntil([&] { return p.Text() == "theirs again\r\n"; }));
  EXPECT_FALSE(p.Modified());
}

TEST(FileChanged, DeletedFileIsToldOnceAndTheTextBecomesModified) {
  TempFolder folder;
  Opened opened(folder, "d.txt", "keep\r\n");
  VornaProcess& p = opened.p();
  ASSERT_TRUE(DeleteFileA(opened.path.c_str()));
  Activate(p);
  EXPECT_EQ(Answer(p, IDOK).text, Gone(opened.path));
  EXPECT_EQ(p.Text(), "keep\r\n");
  EXPECT_TRUE(p.Modified());
  Activate(p);
  EXPECT_TRUE(NoBox(p));
  PostMessageA(p.main(), WM_CLOSE, 0, 0);  // closing asks
  EXPECT_EQ(Answer(p, IDYES).text, " Save modified Text  to d.txt ?");
  EXPECT_EQ(p.WaitForExit(), 0u);
  EXPECT_EQ(vt::ReadBytes(opened.path), "keep\r\n");
}

TEST(FileChanged, SavingOverAChangedFileAsksFirst) {
  TempFolder folder;
  Opened opened(folder, "s.txt", "base\r\n");
  VornaProcess& p = opened.p();
  Type(p, "x");
  vt::WriteBytes(opened.path, "other program\r\n");
  p.Post(IDM_SAVE);
  Box box = Answer(p, IDNO);
  EXPECT_EQ(box.text, Overwrite(opened.path));
  EXPECT_TRUE(box.noIsDefault);
  EXPECT_TRUE(NoBox(p));  // nor on the activation its closing brings
  EXPECT_EQ(vt::ReadBytes(opened.path), "other program\r\n");
  EXPECT_TRUE(p.Modified());

  vt::WriteBytes(opened.path, "other program again\r\n");
  p.Post(IDM_SAVE);
  EXPECT_EQ(Answer(p, IDYES).text, Overwrite(opened.path));
  EXPECT_TRUE(p.WaitUntil([&] { return vt::ReadBytes(opened.path) == "xbase\r\n"; }));
  EXPECT_TRUE(NoBox(p));
  EXPECT_FALSE(p.Modified());

  Type(p, "y");  // the program's own save is no change by another program
  p.Post(IDM_SAVE);
  EXPECT_TRUE(NoBox(p));
  EXPECT_EQ(vt::ReadBytes(opened.path), "xybase\r\n");
  Activate(p);
  EXPECT_TRUE(NoBox(p));
}

TEST(FileChanged, CloseQuestionsSaveAsksAndNoKeepsTheWindow) {
  TempFolder folder;
  Opened opened(folder, "c.txt", "base\r\n");
  VornaProcess& p = opened.p();
  Type(p, "x");
  vt::WriteBytes(opened.path, "other program\r\n");
  PostMessageA(p.main(), WM_CLOSE, 0, 0);
  Answer(p, IDYES);
  EXPECT_EQ(Answer(p, IDNO).text, Overwrite(opened.path));
  EXPECT_TRUE(NoBox(p));
  EXPECT_TRUE(p.Running());
  EXPECT_EQ(vt::ReadBytes(opened.path), "other program\r\n");
}

TEST(FileChanged, TheProgramsOwnSettingsWritesIntoTheShownSettingsFileAskNothing) {
  TempFolder folder;
  VornaProcess p(folder.path(), "");
  ASSERT_TRUE(p.WaitForMainWindow());
  std::string ini = folder.File("vorna.ini");
  p.Post(IDM_INIFILE);  // opening it writes the recent files into it
  ASSERT_TRUE(p.WaitUntil([&] { return p.Text().find("[USERDEFINED]") != std::string::npos; }));
  Activate(p);
  EXPECT_TRUE(NoBox(p));
  std::string before = vt::ReadBytes(ini);
  p.Send(IDM_WORDWRAP);     // writes WordBreak
  p.Send(IDM_ADDFAVORITE);  // writes FAV01
  EXPECT_TRUE(NoBox(p));
  EXPECT_NE(vt::ReadBytes(ini), before);
  Activate(p);
  EXPECT_TRUE(NoBox(p));

  AppendBytes(ini, "; another program\r\n");
  Activate(p);
  EXPECT_EQ(Answer(p, IDNO).text, Changed(ini));
}

TEST(FollowEnd, AppendsShowTheEndAndKeepTheTextUnmodified) {
  TempFolder folder;
  std::string start;
  for (int i = 0; i < 200; ++i) start += "line " + std::to_string(i) + "\r\n";
  Opened opened(folder, "grow.log", start);
  VornaProcess& p = opened.p();
  p.Post(IDM_FOLLOWEND);
  ASSERT_TRUE(p.Sync());
  std::string expected = start;
  const char* appends[] = {"first\r\n", "second\n", "third\r\n"};
  for (const char* piece : appends) {
    AppendBytes(opened.path, piece);
    expected += piece;
    if (expected.compare(expected.size() - 2, 2, "\r\n") != 0) expected.insert(expected.size() - 1, "\r");
    EXPECT_TRUE(p.WaitUntil([&] { return p.Text() == expected; })) << piece;
    EXPECT_FALSE(p.Modified());
    DWORD selStart, selEnd;
    p.Selection(&selStart, &selEnd);
    EXPECT_EQ(selStart, expected.size());  // the caret at the end
    EXPECT_EQ(selEnd, expected.size());
    EXPECT_TRUE(LastLineShown(p));
  }
  Activate(p);
  EXPECT_TRUE(NoBox(p));  // what was followed is no change to ask about
  p.Post(IDM_SAVE);  // nor to save over
  EXPECT_TRUE(NoBox(p));
}

TEST(FollowEnd, LineBreakSplitAcrossTwoAppendsIsOneBreak) {
  TempFolder folder;
  Opened opened(folder, "split.log", "head\r\n");
  VornaProcess& p = opened.p();
  p.Post(IDM_FOLLOWEND);
  ASSERT_TRUE(p.Sync());
  AppendBytes(opened.path, "half\r");
  ASSERT_TRUE(p.WaitUntil([&] { return p.Text() == "head\r\nhalf\r"; }));
  AppendBytes(opened.path, "\nnext\r\n");
  EXPECT_TRUE(p.WaitUntil([&] { return p.Text() == "head\r\nhalf\r\nnext\r\n"; })) << p.Text();
  p.Post(IDM_SAVE);
  ASSERT_TRUE(NoBox(p));
  EXPECT_EQ(vt::ReadBytes(opened.path), "head\r\nhalf\r\nnext\r\n");  // still PC format
}

TEST(FollowEnd, SmallerOrReplacedFileIsReloadedWhole) {
  TempFolder folder;
  Opened opened(folder, "rotate.log", "old line one\r\nold line two\r\n");
  VornaProcess& p = opened.p();
  p.Post(IDM_FOLLOWEND);
  ASSERT_TRUE(p.Sync());
  vt::WriteBytes(opened.path, "new\r\n");  // smaller
  ASSERT_TRUE(p.WaitUntil([&] { return p.Text() == "new\r\n"; }));
  AppendBytes(opened.path, "still followed\r\n");
  ASSERT_TRUE(p.WaitUntil([&] { return p.Text() == "new\r\nstill followed\r\n"; }));
  const std::string replaced = "another log altogether\r\n";  // replaced by a larger file
  vt::WriteBytes(opened.path, replaced);
  EXPECT_TRUE(p.WaitUntil([&] { return p.Text() == replaced; })) << p.Text();
  EXPECT_FALSE(p.Modified());
  DWORD selStart, selEnd;
  p.Selection(&selStart, &selEnd);
  EXPECT_EQ(selStart, p.Text().size());
}

// A text of letters below U+0100 as a file in the given form ("UTF-8", "UTF-8 Sig", "UTF-16 LE",
// "UTF-16 BE"), the signature left to the caller.
std::string Encoded(const std::string& latin1, const std::string& form) {
  std::string out;
  for (char c : latin1) {
    unsigned code = static_cast<unsigned char>(c);
    if (form == "UTF-16 LE") {
      out += static_cast<char>(code);
      out += '\0';
    } else if (form == "UTF-16 BE") {
      out += '\0';
      out += static_cast<char>(code);
    } else if (code < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | code >> 6);
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

TEST(FollowEnd, UnicodeFilesShowTheLettersAppended) {
  struct Case {
    const char* form;
    std::string signature;
  };
  const Case cases[] = {{"UTF-8", ""}, {"UTF-8 Sig", "\xEF\xBB\xBF"}, {"UTF-16 LE", "\xFF\xFE"}, {"UTF-16 BE", "\xFE\xFF"}};
  for (const Case& c : cases) {
    TempFolder folder;
    Opened opened(folder, "unicode.log", c.signature + Encoded("na\xEFve\r\n", c.form));
    VornaProcess& p = opened.p();
    ASSERT_EQ(p.StatusText(2), c.form);
    p.Post(IDM_FOLLOWEND);
    ASSERT_TRUE(p.Sync());
    AppendBytes(opened.path, Encoded("caf\xE9\r\n", c.form));
    const std::string expected = "na\xEFve\r\ncaf\xE9\r\n";
    EXPECT_TRUE(p.WaitUntil([&] { return p.Text() == expected; })) << c.form << ": " << p.Text();
    EXPECT_FALSE(p.Modified());
    EXPECT_EQ(p.StatusText(2), c.form);
    DWORD selStart, selEnd;
    p.Selection(&selStart, &selEnd);
    EXPECT_EQ(selStart, expected.size()) << c.form;  // the caret at the end
    AppendBytes(opened.path, Encoded("d\xE9j\xE0\r\n", c.form));  // still followed
    EXPECT_TRUE(p.WaitUntil([&] { return p.Text() == expected + "d\xE9j\xE0\r\n"; })) << c.form << ": " << p.Text();
  }
}

// A writer half-way through a character: the text waits for the rest rather than showing half of it
// (or taking the file for ANSI), and the character then joins.
TEST(FollowEnd, CharacterSplitAcrossTwoAppendsJoins) {
  struct Case {
    const char* form;
    std::string start, first, second;
  };
  const Case cases[] = {
      {"UTF-8", "na\xC3\xAFve\r\n", "caf\xC3", "\xA9\r\n"},
      {"UTF-16 LE", std::string("\xFF\xFEn\0\xEF\0\r\0\n\0", 10), std::string("c\0a\0f\0\xE9", 7),
       std::string("\0\r\0\n\0", 5)},
  };
  for (const Case& c : cases) {
    vt::InProcessVorna app;
    app.Pump();
    std::string path = app.folder().File("split.log");
    vt::WriteBytes(path, c.start);
    PostOpenRequest(path.c_str(), OpenFrom::Drop);
    app.Pump();
    RunCommand(IDM_FOLLOWEND);
    ASSERT_TRUE(FollowingEnd());
    // The look of the timer, acted on as the main window does.
    auto tick = [&] {
      if (FollowTick() == FileChangeOutcome::Reload) RunCommand(IDM_RELOAD);
      app.Pump();
    };
    std::string before = vt::ViewText();
    AppendBytes(path, c.first);
    tick();
    EXPECT_EQ(vt::ViewText(), before) << c.form;  // waits for the rest
    AppendBytes(path, c.second);
    tick();
    EXPECT_EQ(vt::StatusText(2), c.form);
    EXPECT_EQ(vt::ViewText().substr(before.size()), "caf\xE9\r\n") << c.form;
    EXPECT_TRUE(FollowingEnd());
    app.Close();
  }
}

TEST(FollowEnd, TypingTurnsItOffAndTheQuestionsApplyAgain) {
  TempFolder folder;
  Opened opened(folder, "typed.log", "log\r\n");
  VornaProcess& p = opened.p();
  p.Post(IDM_FOLLOWEND);
  ASSERT_TRUE(p.Sync());
  Type(p, "note ");
  AppendBytes(opened.path, "more\r\n");
  Activate(p);  // while following nothing would be asked
  EXPECT_EQ(Answer(p, IDNO).text, ChangedLosing(opened.path));
  EXPECT_EQ(p.Text(), "note log\r\n");
}

TEST(FollowEnd, DeletedFileStopsItWithTheMessage) {
  TempFolder folder;
  Opened opened(folder, "gone.log", "log\r\n");
  VornaProcess& p = opened.p();
  p.Post(IDM_FOLLOWEND);
  ASSERT_TRUE(p.Sync());
  ASSERT_TRUE(DeleteFileA(opened.path.c_str()));
  EXPECT_EQ(Answer(p, IDOK).text, Gone(opened.path));  // comes by itself
  EXPECT_TRUE(p.Modified());
  vt::WriteBytes(opened.path, "log\r\nback\r\n");
  Activate(p);  // following has stopped: the return is asked about
  EXPECT_EQ(Answer(p, IDNO).text, ChangedLosing(opened.path));
}

TEST(FollowEndMenu, CheckedWhileOnGreyedWithoutAPathOffForAnotherDocument) {
  vt::InProcessVorna app;
  app.Pump();
  SendMessageA(app.main(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(MainMenu, 0)), 0);
  EXPECT_TRUE(vt::MenuGrayed(IDM_FOLLOWEND));
  RunCommand(IDM_FOLLOWEND);
  EXPECT_FALSE(FollowingEnd());  // nothing to follow

  std::string first = app.folder().File("first.log"), second = app.folder().File("second.log");
  vt::WriteBytes(first, "1\r\n");
  vt::WriteBytes(second, "2\r\n");
  PostOpenRequest(first.c_str(), OpenFrom::Drop);
  app.Pump();
  SendMessageA(app.main(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(MainMenu, 0)), 0);
  EXPECT_FALSE(vt::MenuGrayed(IDM_FOLLOWEND));
  EXPECT_FALSE(vt::MenuChecked(IDM_FOLLOWEND));
  RunCommand(IDM_FOLLOWEND);
  EXPECT_TRUE(vt::MenuChecked(IDM_FOLLOWEND));
  RunCommand(IDM_RELOAD);  // the same document goes on being followed
  app.Pump();
  EXPECT_TRUE(vt::MenuChecked(IDM_FOLLOWEND));
  RunCommand(IDM_FOLLOWEND);
  EXPECT_FALSE(vt::MenuChecked(IDM_FOLLOWEND));
  RunCommand(IDM_FOLLOWEND);
  PostOpenRequest(second.c_str(), OpenFrom::Drop);
  app.Pump();
  EXPECT_FALSE(vt::MenuChecked(IDM_FOLLOWEND));
  EXPECT_FALSE(FollowingEnd());
  RunCommand(IDM_FOLLOWEND);
  RunCommand(IDM_NEW);
  SendMessageA(app.main(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(MainMenu, 0)), 0);
  EXPECT_TRUE(vt::MenuGrayed(IDM_FOLLOWEND));
  EXPECT_FALSE(vt::MenuChecked(IDM_FOLLOWEND));  // a text without a path is not followed
  app.Close();
}

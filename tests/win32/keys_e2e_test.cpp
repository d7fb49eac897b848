// End-to-end: real keyboard input (SendInput) into a running vorna.exe. Outside programs are
// copies of the recorder program in vorna.exe's folder, which Windows searches first for a
// program started by name; each copy logs the command line it was given.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "support/real_input.h"
#include "support/vorna_driver.h"

using vt::PressKey;
using vt::Record;
using vt::TempFolder;
using vt::VornaProcess;

namespace {

class Keys : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateDirectoryA(docFolder.c_str(), nullptr);
    vt::WriteBytes(doc, "abc\r\n");
    CopyFileA(vt::RecorderExe().c_str(), recorder.c_str(), FALSE);
  }

  // vorna.ini with these lines in section USERDEFINED (and SETTINGS).
  void WriteIni(const std::string& userDefined, const std::string& settings = "") {
    vt::WriteBytes(folder.File("vorna.ini"),
                   "[SETTINGS]\r\n" + settings + "[USERDEFINED]\r\n" + userDefined);
  }

  // vorna.exe started on `arguments`, its window shown, in front and with the text loaded.
  std::unique_ptr<VornaProcess> Start(const std::string& arguments) {
    auto p = std::make_unique<VornaProcess>(folder.path(), arguments);
    EXPECT_NE(p->WaitForMainWindow(), nullptr);
    EXPECT_TRUE(vt::BringToFront(p->main()));
    if (!arguments.empty()) {
      EXPECT_TRUE(p->WaitUntil([&] { return p->Text() == "abc\r\n"; }));
    }
    return p;
  }

  std::vector<Record> WaitForRecords(size_t count) {
    std::vector<Record> records;
    vt::WaitFor([&] { return (records = vt::ReadRecords(recorder)).size() >= count; });
    return records;
  }

  // Input is handled in order: once Ctrl+A has selected the whole text, every key pressed
  // before it has been handled.
  void InputBarrier(VornaProcess& p) {
    SendMessageA(p.edit(), EM_SETSEL, 0, 0);
    PressKey('A', {VK_CONTROL});
    ASSERT_TRUE(p.WaitUntil([&] {
      DWORD start, end;
      p.Selection(&start, &end);
      return start == 0 && end == p.Text().size();
    }));
  }

  TempFolder folder;
  std::string docFolder = folder.File("my docs");
  std::string doc = docFolder + "\\a b.txt";
  std::string recorder = folder.File("rec.exe");
};

TEST_F(Keys, FunctionKeysGiveTheDocumentAsOneArgumentAndF8HandsItOver) {
  WriteIni("AppF1=rec.exe F1\r\nAppF2=rec.exe F2\r\nAppF4=rec.exe F4\r\nAppF7F8=rec.exe F7F8\r\n"
           "AppF9=rec.exe F9\r\nAppF10=rec.exe F10\r\n");
  auto p = Start("\"" + doc + "\"");
  const struct {
    WORD key;
    const char* name;
  } keys[] = {{VK_F1, "F1"}, {VK_F2, "F2"}, {VK_F4, "F4"}, {VK_F7, "F7F8"}, {VK_F9, "F9"}};
  size_t count = 0;
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    PressKey(k.key);
    std::vector<Record> records = WaitForRecords(++count);
    ASSERT_EQ(records.size(), count);
    EXPECT_EQ(records.back().commandLine, std::string("rec.exe ") + k.name + " \"" + doc + "\"");
    EXPECT_EQ(records.back().args, (std::vector<std::string>{k.name, doc}));
  }
  EXPECT_TRUE(p->Running());
  PressKey(VK_F8);
  std::vector<Record> records = WaitForRecords(++count);
  ASSERT_EQ(records.size(), count);
  EXPECT_EQ(records.back().args, (std::vector<std::string>{"F7F8", doc}));
  EXPECT_EQ(p->WaitForExit(), 0u);  // handed over: the window closed
}

TEST_F(Keys, F10StartsItsProgram) {
  WriteIni("AppF10=rec.exe F10\r\n");
  auto p = Start("\"" + doc + "\"");
  PressKey(VK_F10);
  std::vector<Record> records = WaitForRecords(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].args, (std::vector<std::string>{"F10", doc}));
}

TEST_F(Keys, AltF4ClosesWithoutStartingTheF4Program) {
  WriteIni("AppF4=rec.exe F4\r\n");
  auto p = Start("\"" + doc + "\"");
  PressKey(VK_F4, {VK_MENU});
  EXPECT_EQ(p->WaitForExit(), 0u);
  EXPECT_FALSE(vt::FileExists(recorder + ".log"));
}

TEST_F(Keys, ProgramKeysOnANewTextAndRotate13InAnyCase) {
  WriteIni("AppF1=rec.exe F1\r\nAppF2=rOtAtE13\r\nAppF9=ROTATE13\r\nAppF7F8=rec.exe F7F8\r\n");
  auto p = Start("");
  p->SetText("Hello");
  PressKey(VK_F2);
  EXPECT_TRUE(p->WaitUntil([&] { return p->Text() == "Uryyb"; }));
  PressKey(VK_F9);
  EXPECT_TRUE(p->WaitUntil([&] { return p->Text() == "Hello"; }));
  PressKey(VK_F4);  // AppF4 left out: its default is "Rotate13"
  EXPECT_TRUE(p->WaitUntil([&] { return p->Text() == "Uryyb"; }));
  PressKey(VK_F1);
  std::vector<Record> records = WaitForRecords(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].commandLine, "rec.exe F1");  // no document: the program alone
  EXPECT_EQ(records[0].args, std::vector<std::string>{"F1"});
  // F8 without a document starts the editor alone and closes too (nothing was changed on
  // purpose: the text counts as modified, so the window asks first).
  SendMessageA(p->edit(), EM_SETMODIFY, FALSE, 0);
  PressKey(VK_F8);
  records = WaitForRecords(2);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].commandLine, "rec.exe F7F8");
  EXPECT_EQ(p->WaitForExit(), 0u);
}


// Opens a dialog with a key, checks its caption and cancels it.
void ExpectDialog(VornaProcess& p, WORD key, std::initializer_list<WORD> modifiers, const char* caption) {
  SCOPED_TRACE(caption);
  PressKey(key, modifiers);
  HWND dialog = vt::WaitForDialog(p.id());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(vt::WindowText(dialog), caption);
  vt::ClickButton(dialog, IDCANCEL);
  ASSERT_TRUE(vt::WaitFor([&] { return !IsWindow(dialog); }));
}

TEST_F(Keys, CtrlKeysOpenTheirCommands) {
  WriteIni("");
  auto p = Start("\"" + doc + "\"");
  ExpectDialog(*p, 'F', {VK_CONTROL}, "Find Text");
  ExpectDialog(*p, 'H', {VK_CONTROL}, "Replace Text");
  ExpectDialog(*p, 'G', {VK_CONTROL}, "Goto Line");
  PressKey('B', {VK_CONTROL});  // About
  HWND about = vt::WaitForDialog(p->id());
  ASSERT_NE(about, nullptr);
  EXPECT_NE(vt::MessageBoxText(about), "");
  vt::ClickButton(about, IDOK);
  ASSERT_TRUE(vt::WaitFor([&] { return !IsWindow(about); }));
  // Ctrl+A selects the whole text.
  InputBarrier(*p);
  // Ctrl+W and Ctrl+F5 switch word wrap: a new view without and with a horizontal scroll bar.
  HWND view = p->edit();
  PressKey('W', {VK_CONTROL});
  ASSERT_TRUE(p->WaitUntil([&] { return p->edit() != view && p->edit() != nullptr; }));
  EXPECT_FALSE(GetWindowLongA(p->edit(), GWL_STYLE) & WS_HSCROLL);
  view = p->edit();
  PressKey(VK_F5, {VK_CONTROL});
  ASSERT_TRUE(p->WaitUntil([&] { return p->edit() != view && p->edit() != nullptr; }));
  EXPECT_TRUE(GetWindowLongA(p->edit(), GWL_STYLE) & WS_HSCROLL);
  EXPECT_EQ(p->Text(), "abc\r\n");
}

TEST_F(Keys, CtrlPAsksForAPrinterAsTheMenuDoes) {
  WriteIni("");
  auto p = Start("\"" + doc + "\"");
  PressKey('P', {VK_CONTROL});
  HWND dialog = vt::WaitForDialog(p->id());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(vt::WindowText(dialog), "Print");  // the print dialog (the test machine's printer)
  vt::ClickButton(dialog, IDCANCEL);
  ASSERT_TRUE(vt::WaitFor([&] { return !IsWindow(dialog); }));
  EXPECT_EQ(p->Text(), "abc\r\n");
}

// Ctrl+H takes the undo back, and the text, which differs from the file again, stays marked
// modified: closing asks the save question.
TEST_F(Keys, CtrlZThenCtrlHTakesTheUndoBackOnceThenReplaceOpensAgain) {
  WriteIni("");
  auto p = Start("\"" + doc + "\"");
  SendMessageA(p->edit(), EM_SETSEL, 0, 0);
  PressKey('X');
  ASSERT_TRUE(p->WaitUntil([&] { return p->Text() == "xabc\r\n"; }));
  EXPECT_TRUE(p->Modified());
  PressKey('Z', {VK_CONTROL});
  ASSERT_TRUE(p->WaitUntil([&] { return p->Text() == "abc\r\n"; }));
  PressKey('H', {VK_CONTROL});
  ASSERT_TRUE(p->WaitUntil([&] { return p->Text() == "xabc\r\n"; }));
  EXPECT_TRUE(p->Modified());
  EXPECT_EQ(vt::FindDialog(p->id()), nullptr);
  ExpectDialog(*p, 'H', {VK_CONTROL}, "Replace Text");

  PressKey(VK_ESCAPE);
  HWND question = vt::WaitForDialog(p->id());
  ASSERT_NE(question, nullptr);
  EXPECT_NE(vt::MessageBoxText(question).find("Save modified Text"), std::string::npos);
  vt::ClickButton(question, IDNO);
  EXPECT_EQ(p->WaitForExit(), 0u);
  EXPECT_EQ(vt::ReadBytes(doc), "abc\r\n");
}

TEST_F(Keys, ReloadKeysNeedADocument) {
  WriteIni("");
  auto p = Start("\"" + doc + "\"");
  const struct {
    WORD key;
    WORD modifier;
  } keys[] = {{'Q', VK_CONTROL}, {'Q', VK_MENU}, {'R', VK_MENU}};
  for (const auto& k : keys) {
    p->SetText("changed");
    PressKey(k.key, {k.modifier});
    EXPECT_TRUE(p->WaitUntil([&] { return p->Text() == "abc\r\n"; })) << static_cast<char>(k.key);
  }
  // Alt+Shift+Q is a menu mnemonic, not a reload.
  p->SetText("changed");
  PressKey('Q', {VK_MENU, VK_SHIFT});
  InputBarrier(*p);
  EXPECT_EQ(p->Text(), "changed");
  // Without a document the keys do nothing of their own.
  p->Send(IDM_NEW);
  p->SetText("new text");
  PressKey('Q', {VK_CONTROL});
  PressKey('R', {VK_MENU});
  InputBarrier(*p);
  EXPECT_EQ(p->Text(), "new text");
}

TEST_F(Keys, InsertStringsDigitsAndTextTools) {
  WriteIni("INS01=Line\\r\\nBreak\r\nINS02=two\r\nINS09=nine\r\n", "FND=needle\r\n");
  auto p = Start("");
  p->SetText("");
  PressKey('1', {VK_CONTROL});
  ASSERT_TRUE(p->WaitUntil([&] { return p->Text() == "Line\r\nBreak"; }));
  EXPECT_TRUE(p->Modified());
  PressKey('9', {VK_CONTROL});
  ASSERT_TRUE(p->WaitUntil([&] { return p->Text() == "Line\r\nBreaknine"; }));
  PressKey('0', {VK_CONTROL});  // nothing of its own
  // Ctrl+Alt is AltGr on many layouts, where it types characters of its own: no insert string.
  PressKey('9', {VK_CONTROL, VK_MENU});
  PressKey('2', {VK_CONTROL});
  ASSERT_TRUE(p->WaitUntil([&] { return p->Text() == "Line\r\nBreakninetwo"; }));
  // F6 decodes percent escapes; F3 finds the search text of vorna.ini.
  p->SetText("%41%42 needle");
  PressKey(VK_F6);
  ASSERT_TRUE(p->WaitUntil([&] { return p->Text() == "AB needle"; }));
  SendMessageA(p->edit(), EM_SETSEL, 0, 0);
  PressKey(VK_F3);
  ASSERT_TRUE(p->WaitUntil([&] {
    DWORD start, end;
    p->Selection(&start, &end);
    return start == 3 && end == 9;
  }));
  // F5 breaks a line longer than the window.
  std::string words;
  for (int i = 0; i < 60; ++i) words += "word" + std::to_string(i) + " ";
  p->SetText(words);
  PressKey(VK_F5);
  ASSERT_TRUE(p->WaitUntil([&] { return p->Text().find("\r\n") != std::string::npos; }));
}

TEST_F(Keys, F11MaximisesAndRestoresF12Minimises) {
  WriteIni("");
  auto p = Start("");
  PressKey(VK_F11);
  EXPECT_TRUE(p->WaitUntil([&] { return IsZoomed(p->main()) != 0; }));
  PressKey(VK_F11);
  EXPECT_TRUE(p->WaitUntil([&] { return !IsZoomed(p->main()); }));
  PressKey(VK_F12);
  EXPECT_TRUE(p->WaitUntil([&] { return IsIconic(p->main()) != 0; }));
  EXPECT_TRUE(IsWindowVisible(p->main()));  // on the task bar, not hidden in the tray
}

// Down at once after start-up, the status bar shown, in a three-line file: the bar follows and
// the program ends cleanly (it once ended with a fail-fast code here, a driver having read the
// bar into a buffer of its own process).
TEST_F(Keys, DownRightAfterStartWithTheStatusBarShownMovesItsPosition) {
  WriteIni("Statusbar=1\r\n");
  vt::WriteBytes(doc, "first\r\nsecond\r\nthird line\r\n");
  auto p = std::make_unique<VornaProcess>(folder.path(), "\"" + doc + "\"");
  ASSERT_NE(p->WaitForMainWindow(), nullptr);
  ASSERT_TRUE(vt::BringToFront(p->main()));
  PressKey(VK_DOWN);
  EXPECT_TRUE(p->WaitUntil([&] { return p->StatusText(1) == "2:1"; }));
  PostMessageA(p->main(), WM_CLOSE, 0, 0);
  EXPECT_EQ(p->WaitForExit(), 0u);
}

TEST_F(Keys, EscapeCloses) {
  WriteIni("");
  auto p = Start("\"" + doc + "\"");
  PressKey(VK_ESCAPE);
  EXPECT_EQ(p->WaitForExit(), 0u);
}

}  // namespace

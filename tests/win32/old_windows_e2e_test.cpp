// End-to-end on a system older than Windows 2000: the program runs as vorna98.exe, which the
// test prefix reports as Windows 98, where files of about 57000 bytes or more are not opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "support/real_input.h"
#include "support/vorna_driver.h"

using vt::TempFolder;
using vt::VornaProcess;

namespace {

class OldWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\vorna98.exe", 0, nullptr, 0,
                              KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("win98"), 6);
    RegCloseKey(key);
  }

  // vorna.ini names the recorder program, copied beside the program, as the alternative editor
  // (the built-in one, "write", would open a window that outlives the test).
  void SetUp() override {
    CopyFileA(vt::RecorderExe().c_str(), recorder.c_str(), FALSE);
    vt::WriteBytes(folder.File("vorna.ini"), "[USERDEFINED]\r\nAppF7F8=rec.exe handoff\r\n");
  }

  // The command line and arguments the alternative editor received, once it has run.
  vt::Record Recorded() {
    std::vector<vt::Record> records;
    vt::WaitFor([&] { return !(records = vt::ReadRecords(recorder)).empty(); }, 10000);
    DeleteFileA((recorder + ".log").c_str());
    return records.empty() ? vt::Record{"(not started)", {}} : records[0];
  }

  // The record of a hand-off of `path`: one argument after the editor's own.
  static void ExpectHandOff(const vt::Record& record, const std::string& path) {
    EXPECT_EQ(record.commandLine, "rec.exe handoff \"" + path + "\"");
    EXPECT_EQ(record.args, (std::vector<std::string>{"handoff", path}));
  }

  std::string MakeFile(const std::string& name, size_t size, bool linuxLines = false) {
    std::string bytes;
    while (bytes.size() < size) bytes += linuxLines ? "0123456789012345678901234567\n" : "0123456789012345678901234567\r\n";
    bytes.resize(size);
    std::string path = folder.File(name);
    vt::WriteBytes(path, bytes);
    return path;
  }

  TempFolder folder;
  std::string recorder = folder.File("rec.exe");
};

}  // namespace

TEST_F(OldWindows, CommandLineFileFromTheLimitGoesToTheEditorAndEndsTheProgramAtOnce) {
  std::string big = MakeFile("big file.txt", 57000);
  VornaProcess p(folder.path(), big, "vorna98.exe");
  EXPECT_EQ(p.WaitForExit(), 0u);
  EXPECT_EQ(p.main(), nullptr);  // no window was ever shown
  ExpectHandOff(Recorded(), big);  // the path with its blank arrives as one argument
}

TEST_F(OldWindows, CommandLineFileJustBelowTheLimitIsOpened) {
  std::string small = MakeFile("small.txt", 56999);
  VornaProcess p(folder.path(), small, "vorna98.exe");
  ASSERT_TRUE(p.WaitForMainWindow());
  ASSERT_TRUE(p.Sync());
  EXPECT_EQ(p.Text().size(), 56999u);
}

TEST_F(OldWindows, OpeningLoadsUpTo57000BytesBeforeAndAfterConversion) {
  struct Case {
    const char* name;
    size_t size;
    bool linuxLines;
    bool shown;
  } cases[] = {
      {"exact.txt", 57000, false, true},
      {"over.txt", 57001, false, false},
      {"grows.txt", 56000, true, false},  // LF lines: the added CRs take it over the limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A quoted path passes the start-up check (which cannot open it) and goes to the load.
    std::string path = MakeFile(c.name, c.size, c.linuxLines);
    VornaProcess p(folder.path(), "\"" + path + "\"", "vorna98.exe");
    ASSERT_TRUE(p.WaitForMainWindow());
    if (c.shown) {
      ASSERT_TRUE(p.Sync());
      EXPECT_FALSE(p.Text().empty());
      EXPECT_EQ(vt::FindDialog(p.id()), nullptr);
      EXPECT_TRUE(p.Running());
    } else {  // handed off without a message; with nothing else to show the program ends
      ExpectHandOff(Recorded(), path);
      EXPECT_EQ(p.WaitForExit(), 0u);
    }
  }
}

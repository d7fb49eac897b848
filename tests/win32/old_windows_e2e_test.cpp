// End-to-end on a system older than Windows 2000: the program runs as vorna98.exe, which the
// test prefix reports as Windows 98, where files of about 57000 bytes or more are not opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "resources/resource.h"
#include "support/vorna_driver.h"

using vt::TempFolder;
using vt::VornaProcess;

namespace {

// The alternative editor of these tests is this test program itself, started with
// RECORD_FLAG: it writes how many arguments it got and its last one into the file named by
// the environment variable RECORD_TARGET (which the program passes on to it) and ends.
const char RECORD_FLAG[] = "--record-command-line";
const char RECORD_TARGET[] = "VORNA_TEST_HANDOFF_RECORD";

const bool RecorderRun = [] {
  char target[MAX_PATH];
  if (__argc < 2 || std::string(__argv[1]) != RECORD_FLAG) return false;
  if (!GetEnvironmentVariableA(RECORD_TARGET, target, sizeof target)) ExitProcess(1);
  vt::WriteBytes(target, std::to_string(__argc) + "\n" + __argv[__argc - 1]);
  ExitProcess(0);
}();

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

  // vorna.ini names the recorder as the alternative editor (the built-in one, "write", would
  // open a window that outlives the test).
  void SetUp() override {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    vt::WriteBytes(folder.File("vorna.ini"), std::string("[USERDEFINED]\r\nAppF7F8=\"") + self + "\" " +
                                                  RECORD_FLAG + "\r\n");
    SetEnvironmentVariableA(RECORD_TARGET, record.c_str());
  }

  // The argument count and last argument the alternative editor received, once it has run.
  std::string Recorded() {
    vt::WaitFor([&] { return vt::FileExists(record); }, 10000);
    std::string text = vt::ReadBytes(record);
    DeleteFileA(record.c_str());
    return text;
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
  std::string record = folder.File("handed-off.txt");
};

}  // namespace

TEST_F(OldWindows, CommandLineFileFromTheLimitGoesToTheEditorAndEndsTheProgramAtOnce) {
  std::string big = MakeFile("big file.txt", 57000);
  VornaProcess p(folder.path(), big, "vorna98.exe");
  EXPECT_EQ(p.WaitForExit(), 0u);
  EXPECT_EQ(p.main(), nullptr);  // no window was ever shown
  EXPECT_EQ(Recorded(), "3\n" + big);  // the path with its blank arrives as one argument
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
      EXPECT_EQ(Recorded(), "3\n" + path);
      EXPECT_EQ(p.WaitForExit(), 0u);
    }
  }
}

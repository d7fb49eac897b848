// A DLL planted beside the program under the name of one that the print dialog loads only when it
// is needed: the spooler's local provider localspl.dll, which the spooler loads by name when the
// dialog first asks for the printers. The planted DLL (tests/win32/planted) leaves a marker file
// when it is loaded. vorna.exe, which narrows the DLL search first thing, does not load it; the
// same dialog shown by the main window hosted in this test program, which starts without that,
// does, so the first test can fail.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "view/edit_view.h"
#include "resources/resource.h"
#include "support/in_process.h"
#include "support/vorna_driver.h"

namespace {

// Wine loads its own builtin DLL in place of a file of the same name that the search finds
// first, where Windows loads the file. Its per-program DllOverrides keys, read when a process
// starts, make it load the file as Windows would: this program sets them for itself and for
// vorna.exe, runs itself again, removes them and ends with the run's exit code.
const char* const OverrideKeys[] = {"Software\\Wine\\AppDefaults\\win_dll_search_test.exe\\DllOverrides",
                                    "Software\\Wine\\AppDefaults\\vorna.exe\\DllOverrides"};

const bool NativeFirst = [] {
  char restarted[8] = "";
  if (GetEnvironmentVariableA("VORNA_TEST_NATIVE_FIRST", restarted, sizeof restarted)) return true;
  for (const char* name : OverrideKeys) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, name, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
      return false;
    RegSetValueExA(key, "localspl", 0, REG_SZ, reinterpret_cast<const BYTE*>("native,builtin"), 15);
    RegCloseKey(key);
  }
  SetEnvironmentVariableA("VORNA_TEST_NATIVE_FIRST", "1");
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string commandLine = GetCommandLineA();
  DWORD code = 1;
  if (CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  for (const char* name : OverrideKeys) RegDeleteKeyA(HKEY_CURRENT_USER, name);
  ExitProcess(code);
}();

std::string PlantedDll() {
  std::string vorna = vt::VornaExe();
  return vorna.substr(0, vorna.find_last_of('\\') + 1) + "vorna_planted.dll";
}

std::string OwnFolder() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string own = path;
  return own.substr(0, own.find_last_of('\\'));
}

TEST(DllSearch, VornaDoesNotLoadADllPlantedBesideItWhenThePrintDialogNeedsOne) {
  ASSERT_TRUE(NativeFirst);
  vt::TempFolder folder;
  const std::string planted = folder.File("localspl.dll");
  ASSERT_TRUE(CopyFileA(PlantedDll().c_str(), planted.c_str(), FALSE));
  vt::VornaProcess p(folder.path(), "");
  ASSERT_NE(p.WaitForMainWindow(), nullptr);
  p.SetText("abc");
  p.Post(IDM_PRINT);
  HWND dialog = vt::WaitForDialog(p.id());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(vt::WindowText(dialog), "Print");  // the printers were asked for
  vt::ClickButton(dialog, IDCANCEL);
  ASSERT_TRUE(vt::WaitFor([&] { return !IsWindow(dialog); }));
  EXPECT_FALSE(vt::FileExists(planted + ".loaded"));
}

TEST(DllSearch, WithoutTheNarrowedSearchTheSameDialogLoadsThePlantedDll) {
  ASSERT_TRUE(NativeFirst);
  const std::string planted = OwnFolder() + "\\localspl.dll";
  struct Removal {  // the planted DLL refuses to stay loaded, so both files can go
    std::string dll;
    ~Removal() {
      DeleteFileA(dll.c_str());
      DeleteFileA((dll + ".loaded").c_str());
    }
  } removal{planted};
  DeleteFileA((planted + ".loaded").c_str());
  ASSERT_TRUE(CopyFileA(PlantedDll().c_str(), planted.c_str(), FALSE));
  vt::InProcessVorna app;
  SetWindowTextA(EditView, "abc");
  vt::RunScript(IDM_PRINT);  // whatever the dialog shows without its spooler is cancelled
  EXPECT_TRUE(vt::FileExists(planted + ".loaded"));
}

}  // namespace

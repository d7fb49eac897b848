/*
 * Both functions start a process through CreateProcessA with no application name, so the program
 * is the first token of the trimmed command line. RunWithDocument first builds that line from a
 * program and a path. Neither function waits for the process.
 */
#include "external/run_program.h"

#include <cstring>
#include <string>

#include "core/common/command_text.h"

bool RunProgram(char* commandLine, int show) {
  vorna::TrimCommandLine(commandLine);
  STARTUPINFOA startup;
  std::memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;  // 68
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION process;
  std::memset(&process, 0, sizeof process);
  // commandLine must be writable, because CreateProcessA may change the buffer; RunWithDocument
  // passes the buffer of its own string.
  if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  // Neither handle is kept, so the started process is not followed afterwards.
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return true;
}

bool RunWithDocument(const char* program, const char* path) {
  std::string line = vorna::BuildDocumentCommandLine(program, path);
  return RunProgram(&line[0], SW_SHOWNORMAL);
}

/*
 * Fills FileCalls with the system's own file calls during static initialisation. ReplaceFileA is
 * looked up in kernel32 at run time, so a system without it gets null rather than failing to
 * start.
 */
#include "documents/file_calls.h"

namespace {

// Wraps fread so that the table holds a plain function pointer of its own type.
size_t ReadStream(void* buffer, size_t size, size_t count, FILE* stream) {
  return std::fread(buffer, size, count, stream);
}

ReplaceFileCall FindReplaceFile() {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (!kernel) return nullptr;
  return reinterpret_cast<ReplaceFileCall>(reinterpret_cast<void*>(GetProcAddress(kernel, "ReplaceFileA")));
}

}  // namespace

FileCallTable SystemFileCalls() {
  return {GetFileAttributesA, ReadStream, CreateFileA, WriteFile, SetEndOfFile, FlushFileBuffers, CloseHandle, MoveFileA,
          FindReplaceFile()};
}

FileCallTable FileCalls = SystemFileCalls();

// The system's file calls that loading and saving go through, held in one table so that a test
// can make a single call fail the way only some systems make it fail (a byte range locked by
// another program, a replace refused with a given code).
#pragma once
#include <windows.h>

#include <cstdio>

using ReplaceFileCall = BOOL(WINAPI*)(LPCSTR, LPCSTR, LPCSTR, DWORD, LPVOID, LPVOID);

struct FileCallTable {
  DWORD(WINAPI* getFileAttributes)(LPCSTR);
  size_t (*readStream)(void* buffer, size_t size, size_t count, FILE* stream);
  HANDLE(WINAPI* createFile)(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
  BOOL(WINAPI* writeFile)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
  BOOL(WINAPI* setEndOfFile)(HANDLE);
  BOOL(WINAPI* flushFileBuffers)(HANDLE);
  BOOL(WINAPI* closeHandle)(HANDLE);
  BOOL(WINAPI* moveFile)(LPCSTR, LPCSTR);
  // ReplaceFileA where the system has it (Windows 2000 and later); null before the first save
  // and on older systems, where importing it would keep the program from starting at all.
  ReplaceFileCall replaceFile;
};

// The calls in use; the system's own unless a test has put others in.
extern FileCallTable FileCalls;

// The system's own calls.
FileCallTable SystemFileCalls();

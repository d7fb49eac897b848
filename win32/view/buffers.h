// The two process-wide working buffers shared by loading, saving, search and the text tools.
#pragma once
#include <windows.h>

#include "core/common/buffer_growth.h"

extern vorna::GrowBuffer TextBufferStore;
extern vorna::GrowBuffer WorkBufferStore;

// Current storage of each buffer; read anew after every ensure call (growth may move it).
inline char* TextBuffer() { return TextBufferStore.data; }
inline char* WorkBuffer() { return WorkBufferStore.data; }
inline int TextBufferCapacity() { return TextBufferStore.capacity; }
inline int WorkBufferCapacity() { return WorkBufferStore.capacity; }

// Make the buffer hold at least size + extra bytes (extra 0 means 128). 1 when usable;
// 0 after the "Memory Error" report.
int EnsureBuffer(vorna::GrowBuffer& buffer, int size, int extra = 0);
int EnsureTextBuffer(int size, int extra = 0);
int EnsureWorkBuffer(int size, int extra = 0);

// At WM_CREATE: WorkBuffer 48000 bytes, TextBuffer 32000 bytes, each an empty string.
void CreateWorkingBuffers();
// At WM_DESTROY.
void ReleaseWorkingBuffers();

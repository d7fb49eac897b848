/*
 * Owns the two shared growable buffers: creates them at fixed starting sizes, grows them on demand
 * and frees them. A failed growth is reported here before 0 is returned.
 */
#include "view/buffers.h"

#include "view/message_boxes.h"

vorna::GrowBuffer TextBufferStore;
vorna::GrowBuffer WorkBufferStore;

int EnsureBuffer(vorna::GrowBuffer& buffer, int size, int extra) {
  if (vorna::EnsureGrowBuffer(buffer, size, extra)) return 1;
  // The user sees the report here, so callers only stop on 0.
  ShowMemoryError();
  return 0;
}

int EnsureTextBuffer(int size, int extra) { return EnsureBuffer(TextBufferStore, size, extra); }
int EnsureWorkBuffer(int size, int extra) { return EnsureBuffer(WorkBufferStore, size, extra); }

void CreateWorkingBuffers() {
  vorna::CreateGrowBuffer(WorkBufferStore, 48000);
  vorna::CreateGrowBuffer(TextBufferStore, 32000);
}

void ReleaseWorkingBuffers() {
  vorna::ReleaseGrowBuffer(WorkBufferStore);
  vorna::ReleaseGrowBuffer(TextBufferStore);
}

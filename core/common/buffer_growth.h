#pragma once
#include <cstddef>
#include <cstdint>

namespace vorna {

// A process-wide, grow-only byte buffer (the text and work buffers).
struct GrowBuffer {
  char* data = nullptr;
  int32_t capacity = 0;
  int32_t limit = INT32_MAX;  // the most storage the buffer may take; a larger request fails
};

constexpr int32_t DEFAULT_BUFFER_EXTRA = 128;

// Bytes a request needs: size + extra, where an extra of 0 stands for 128.
// Returns -1 when the sum does not fit a signed 32-bit count (or size is negative).
int32_t BufferBytesNeeded(int32_t size, int32_t extra);

// Creates the buffer with `bytes` of storage holding an empty string. 1 on success, 0 on failure.
int CreateGrowBuffer(GrowBuffer& buffer, int32_t bytes);

// Makes the buffer hold at least size + extra bytes (extra 0 means 128), growing it to exactly
// that many bytes with realloc and keeping its contents. Never shrinks. 1 when the buffer is
// usable, 0 when the storage cannot be had or passes the limit (the buffer then keeps its old
// storage).
int EnsureGrowBuffer(GrowBuffer& buffer, int32_t size, int32_t extra);

// Makes room for `more` bytes after the first `used` bytes of the buffer, growing it (through
// EnsureGrowBuffer) by at least half its capacity, so that a run of appends stays linear, but
// never past what a signed 32-bit request can hold. False when the room cannot be had. Inline:
// the appending loops of the text tools ask before every piece.
inline bool ReserveGrowBuffer(GrowBuffer& buffer, size_t used, size_t more) {
  size_t needed = used + more;
  size_t capacity = static_cast<size_t>(buffer.capacity);
  if (buffer.data && needed <= capacity) return true;
  size_t target = capacity + capacity / 2;
  if (target < needed) target = needed;
  const size_t largest = static_cast<size_t>(INT32_MAX - DEFAULT_BUFFER_EXTRA);
  if (target > largest) target = largest;
  if (needed > target) return false;
  return EnsureGrowBuffer(buffer, static_cast<int32_t>(target), 0) != 0;
}

// Releases the storage.
void ReleaseGrowBuffer(GrowBuffer& buffer);

}  // namespace vorna

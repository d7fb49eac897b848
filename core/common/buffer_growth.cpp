/*
 * Sizes and grows a malloc-backed byte buffer: BufferBytesNeeded works out the request in 64 bits,
 * EnsureGrowBuffer reallocates to it within the limit, and CreateGrowBuffer and ReleaseGrowBuffer
 * begin and end its storage.
 */
#include "core/common/buffer_growth.h"

#include <cstdlib>

namespace vorna {

int32_t BufferBytesNeeded(int32_t size, int32_t extra) {
  if (size < 0) return -1;
  // Example: size 1000 and extra 0 give 1128.
  int64_t needed = static_cast<int64_t>(size) + (extra == 0 ? DEFAULT_BUFFER_EXTRA : extra);
  if (needed < 0 || needed > INT32_MAX) return -1;
  return static_cast<int32_t>(needed);
}

int CreateGrowBuffer(GrowBuffer& buffer, int32_t bytes) {
  ReleaseGrowBuffer(buffer);
  if (bytes <= 0) return 0;
  buffer.data = static_cast<char*>(std::malloc(static_cast<size_t>(bytes)));
  if (!buffer.data) return 0;
  buffer.capacity = bytes;
  buffer.data[0] = 0;
  return 1;
}

int EnsureGrowBuffer(GrowBuffer& buffer, int32_t size, int32_t extra) {
  int32_t needed = BufferBytesNeeded(size, extra);
  if (needed < 0) return 0;
  // A buffer already large enough passes even when its limit is lower.
  if (needed > buffer.capacity && needed > buffer.limit) return 0;
  if (needed > buffer.capacity || !buffer.data) {
    void* grown = std::realloc(buffer.data, static_cast<size_t>(needed));
    if (!grown) return 0;
    buffer.data = static_cast<char*>(grown);
    buffer.capacity = needed;
  }
  return buffer.data ? 1 : 0;
}

void ReleaseGrowBuffer(GrowBuffer& buffer) {
  std::free(buffer.data);
  buffer.data = nullptr;
  buffer.capacity = 0;
}

}  // namespace vorna

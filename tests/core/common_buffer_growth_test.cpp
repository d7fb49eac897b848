/*
 * Tests the growable text buffer. BufferBytesNeeded adds an extra to a size, with zero meaning
 * 128, and gives -1 when the result would overflow or the size is negative. EnsureGrowBuffer grows
 * a buffer to exactly that need, only when the need is beyond the capacity; it keeps the content
 * and, on failure, leaves the pointer, capacity and text as they were. ReserveGrowBuffer grows by
 * half or to the need, whichever is larger, within the limit. Most tests share a fixture holding a
 * 32000-byte buffer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/common/buffer_growth.h"

namespace vorna {
namespace {

// INT32_MAX - 128 plus 128 is exactly INT32_MAX and fits; one more wraps, so -1.
TEST(BufferBytesNeeded, ExtraZeroMeans128AndOverflowIsRefused) {
  struct Case {
    int32_t size, extra, needed;
  } cases[] = {
      {0, 0, 128},
      {100, 0, 228},
      {100, 2024, 2124},  // a non-zero extra replaces the 128
      {100, 1, 101},
      {INT32_MAX - 128, 0, INT32_MAX},
      {INT32_MAX - 127, 0, -1},
      {INT32_MAX, 1, -1},
      {INT32_MAX, INT32_MAX, -1},
      {-1, 0, -1},
      {INT32_MIN, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " + " << c.extra);
    EXPECT_EQ(BufferBytesNeeded(c.size, c.extra), c.needed);
  }
}

// The text buffer as the main window creates it: 32000 bytes holding an empty string.
class GrowBufferTest : public testing::Test {
 protected:
  // ASSERT here stops the test before any use of a buffer that failed to be created.
  void SetUp() override { ASSERT_EQ(CreateGrowBuffer(buffer, 32000), 1); }
  void TearDown() override { ReleaseGrowBuffer(buffer); }
  GrowBuffer buffer;
};

TEST_F(GrowBufferTest, CreatedEmpty) {
  EXPECT_EQ(buffer.capacity, 32000);
  EXPECT_EQ(buffer.data[0], 0);
}

// 31872 + 128 = 32000 fits the capacity; 31873 needs 32001, and the capacity becomes exactly that
// with no rounding.
TEST_F(GrowBufferTest, GrowsOnlyPastTheCapacityToExactlyTheNeed) {
  EXPECT_EQ(EnsureGrowBuffer(buffer, 32000 - 128, 0), 1);
  EXPECT_EQ(buffer.capacity, 32000);
  EXPECT_EQ(EnsureGrowBuffer(buffer, 32000 - 127, 0), 1);
  EXPECT_EQ(buffer.capacity, 32001);
  buffer.data[32000] = 'x';  // the whole new capacity is usable (the sanitizer checks)

  EXPECT_EQ(EnsureGrowBuffer(buffer, 31000, 1024), 1);  // 32024: the extra replaces the 128
  EXPECT_EQ(buffer.capacity, 32024);
  EXPECT_EQ(EnsureGrowBuffer(buffer, 31000, 0), 1);  // 31128 fits
  EXPECT_EQ(buffer.capacity, 32024);
}

// The capacity from the large request stays at 100128 after smaller ones.
TEST_F(GrowBufferTest, NeverShrinks) {
  ASSERT_EQ(EnsureGrowBuffer(buffer, 100000, 0), 1);
  EXPECT_EQ(EnsureGrowBuffer(buffer, 10, 0), 1);
  EXPECT_EQ(EnsureGrowBuffer(buffer, 0, 1), 1);
  EXPECT_EQ(buffer.capacity, 100128);
}

TEST_F(GrowBufferTest, ContentSurvivesGrowth) {
  for (int i = 0; i < 32000; ++i) buffer.data[i] = static_cast<char>('a' + i % 26);
  ASSERT_EQ(EnsureGrowBuffer(buffer, 1 << 20, 0), 1);
  ASSERT_EQ(buffer.capacity, (1 << 20) + 128);
  for (int i = 0; i < 32000; ++i) ASSERT_EQ(buffer.data[i], static_cast<char>('a' + i % 26)) << i;
}

// Each size makes BufferBytesNeeded give -1, and so does an extra of INT32_MAX. The calls return 0
// without touching the storage.
TEST_F(GrowBufferTest, ImpossibleRequestsFailAndLeaveTheBufferAlone) {
  std::strcpy(buffer.data, "kept");
  char* before = buffer.data;
  for (int32_t size : {INT32_MAX, INT32_MAX - 127, -1, INT32_MIN}) {
    EXPECT_EQ(EnsureGrowBuffer(buffer, size, 0), 0) << size;
    EXPECT_EQ(buffer.data, before);
    EXPECT_EQ(buffer.capacity, 32000);
    EXPECT_STREQ(buffer.data, "kept");
  }
  EXPECT_EQ(EnsureGrowBuffer(buffer, 100, INT32_MAX), 0);
  EXPECT_EQ(buffer.capacity, 32000);
}

// A need equal to the limit is allowed, but one byte more fails, returns 0 and keeps the buffer.
TEST_F(GrowBufferTest, RequestPastTheLimitFailsAsMissingMemoryDoes) {
  buffer.limit = 40000;
  std::strcpy(buffer.data, "kept");
  EXPECT_EQ(EnsureGrowBuffer(buffer, 40000 - 128, 0), 1);
  EXPECT_EQ(EnsureGrowBuffer(buffer, 40000 - 127, 0), 0);
  EXPECT_EQ(buffer.capacity, 40000);
  EXPECT_STREQ(buffer.data, "kept");
}

// The two numbers add up to the need. 32001 is over 32000, so the buffer grows by half plus 128,
// to 48128. 148128 is more than half again, so the capacity becomes 148128 + 128. With the limit
// at 200000, growing by half would pass it, so the request fails even though the need alone would
// fit.
TEST_F(GrowBufferTest, ReserveGrowsByHalfOrToTheNeedAndStopsAtTheLargestRequest) {
  std::strcpy(buffer.data, "kept");
  EXPECT_TRUE(ReserveGrowBuffer(buffer, 31000, 1000));  // fits: no growth
  EXPECT_EQ(buffer.capacity, 32000);
  EXPECT_TRUE(ReserveGrowBuffer(buffer, 32000, 1));  // half again (and the usual 128)
  EXPECT_EQ(buffer.capacity, 48000 + 128);
  EXPECT_TRUE(ReserveGrowBuffer(buffer, 48128, 100000));  // more than half: exactly the need
  EXPECT_EQ(buffer.capacity, 148128 + 128);
  EXPECT_STREQ(buffer.data, "kept");

  const size_t largest = static_cast<size_t>(INT32_MAX - DEFAULT_BUFFER_EXTRA);
  EXPECT_FALSE(ReserveGrowBuffer(buffer, largest, 1));
  EXPECT_FALSE(ReserveGrowBuffer(buffer, 0, static_cast<size_t>(-1)));
  EXPECT_EQ(buffer.capacity, 148128 + 128);

  buffer.limit = 200000;  // growth by half would pass the limit: the request fails
  EXPECT_FALSE(ReserveGrowBuffer(buffer, 148256, 1));
  EXPECT_EQ(buffer.capacity, 148128 + 128);
  EXPECT_STREQ(buffer.data, "kept");
}

// A buffer without storage gets 128 bytes even when nothing is asked for.
TEST(GrowBuffer, ReserveGivesABufferWithoutStorageSomeEvenForNothing) {
  GrowBuffer buffer;
  ASSERT_TRUE(ReserveGrowBuffer(buffer, 0, 0));
  ASSERT_NE(buffer.data, nullptr);
  EXPECT_EQ(buffer.capacity, 128);
  ReleaseGrowBuffer(buffer);
}

TEST(GrowBuffer, BufferWithoutStorageGetsItOnTheNextRequest) {
  GrowBuffer buffer;  // as after a failed creation
  // Creation with size 0 returns 0 and leaves the data null. The next Ensure then allocates the
  // 128 bytes, and Release sets both the data and the capacity back to empty.
  EXPECT_EQ(CreateGrowBuffer(buffer, 0), 0);
  EXPECT_EQ(buffer.data, nullptr);
  ASSERT_EQ(EnsureGrowBuffer(buffer, 0, 0), 1);
  ASSERT_NE(buffer.data, nullptr);
  EXPECT_EQ(buffer.capacity, 128);
  buffer.data[127] = 0;
  ReleaseGrowBuffer(buffer);
  EXPECT_EQ(buffer.data, nullptr);
  EXPECT_EQ(buffer.capacity, 0);
}

}  // namespace
}  // namespace vorna

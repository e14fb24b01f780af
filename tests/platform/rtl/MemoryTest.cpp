#include "platform/rtl/Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

// The advice changes no byte, whatever the buffer's alignment and size, and takes an empty or
// missing buffer.
TEST(Memory, PrefaultingKeepsTheContents) {
  for (const size_t count : {size_t{0}, size_t{1}, size_t{4095}, size_t{1} << 20}) {
    std::vector<uint32_t> data(count + 3);
    std::iota(data.begin(), data.end(), 7u);
    PrefaultForWriting(data.data() + 1, count * sizeof(uint32_t));
    for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ(data[i], 7u + i) << count << " " << i;
  }
  PrefaultForWriting(nullptr, 100);
  std::vector<double> fresh;
  fresh.reserve(1 << 20);
  PrefaultForWriting(fresh.data(), fresh.capacity() * sizeof(double));
  fresh.assign(1 << 20, 2.5);
  EXPECT_EQ(fresh.back(), 2.5);
}

// The room asked for a buffer of at least a large page fills whole large pages with the
// allocator's bytes in front, and holds the buffer; a smaller buffer is asked for as it is. The
// advice on large pages changes no byte, wherever the buffer begins.
TEST(Memory, LargePageRoomHoldsTheBufferInWholeLargePages) {
  constexpr size_t kLargePage = size_t{2} << 20;
  for (const size_t bytes : {size_t{0}, size_t{4096}, kLargePage - 1}) {
    EXPECT_EQ(LargePageRoom(bytes), bytes) << bytes;
  }
  for (const size_t bytes : {kLargePage - 64, kLargePage, kLargePage + 1, 5 * kLargePage - 64,
                             5 * kLargePage - 63, size_t{10'123'456}}) {
    const size_t room = LargePageRoom(bytes);
    EXPECT_GE(room, bytes) << bytes;
    EXPECT_LT(room - bytes, kLargePage) << bytes;
    EXPECT_EQ((room + 64) % kLargePage, 0u) << bytes;
  }
  for (const size_t count : {size_t{0}, size_t{1}, size_t{3} << 20}) {
    std::vector<uint32_t> data;
    data.reserve(LargePageRoom((count + 3) * sizeof(uint32_t)) / sizeof(uint32_t));
    data.resize(count + 3);
    std::iota(data.begin(), data.end(), 7u);
    AdviseLargePages(data.data() + 1, count * sizeof(uint32_t));
    for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ(data[i], 7u + i) << count << " " << i;
  }
  AdviseLargePages(nullptr, 100);
}

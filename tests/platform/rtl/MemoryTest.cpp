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

// The scroll bar's scale: rows counted exactly while they fit the bar, in
// steps beyond; positions and rows map both ways in order, ends exact.
#include "platform/ui/terminal/scroll_scale.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace lunesk {

namespace {

TEST(ScrollScale, MapsEveryRowCountOntoTheBarWithExactEnds) {
  const std::uint64_t counts[] = {0,
                                  1,
                                  23,
                                  ScrollScale::kMaxScrollValue - 1,
                                  ScrollScale::kMaxScrollValue,
                                  ScrollScale::kMaxScrollValue + 1,
                                  (std::uint64_t{1} << 31) - 1,
                                  std::uint64_t{1} << 31,
                                  (std::uint64_t{1} << 32) + 12345,
                                  std::uint64_t{1} << 40,
                                  UINT64_MAX / 2};
  for (const std::uint64_t max_top : counts) {
    SCOPED_TRACE(max_top);
    const ScrollScale scale(max_top);
    ASSERT_GE(scale.Maximum(), 0);
    ASSERT_LE(static_cast<std::uint64_t>(scale.Maximum()), ScrollScale::kMaxScrollValue);
    EXPECT_EQ(scale.PositionOf(0), 0);
    EXPECT_EQ(scale.PositionOf(max_top), scale.Maximum());
    EXPECT_EQ(scale.RowAt(0), 0u);
    EXPECT_EQ(scale.RowAt(scale.Maximum()), max_top);
    // A page plus the maximum still fits the bar's int.
    EXPECT_LE(static_cast<std::int64_t>(scale.Maximum()) + scale.Page(1000), INT_MAX);
    if (max_top <= ScrollScale::kMaxScrollValue) {
      EXPECT_EQ(scale.RowsPerStep(), 1u);
      for (const std::uint64_t row : {std::uint64_t{0}, max_top / 3, max_top / 2, max_top}) {
        EXPECT_EQ(scale.RowAt(scale.PositionOf(row)), row);
      }
    }
    // Positions to rows and back, in order, across the whole range.
    std::uint64_t last_row = 0;
    int last_position = 0;
    for (int step = 0; step <= 64; ++step) {
      const int position = static_cast<int>(static_cast<std::int64_t>(scale.Maximum()) * step / 64);
      const std::uint64_t row = scale.RowAt(position);
      EXPECT_GE(row, last_row);
      EXPECT_EQ(scale.PositionOf(row), position);
      last_row = row;
      const int back = scale.PositionOf(max_top / 64 * step);
      EXPECT_GE(back, last_position);
      last_position = back;
    }
  }
}

TEST(ScrollScale, APageIsAtLeastOneStep) {
  EXPECT_EQ(ScrollScale(100).Page(24), 24);
  EXPECT_EQ(ScrollScale(std::uint64_t{1} << 40).Page(24), 1);
}

}  // namespace

}  // namespace lunesk

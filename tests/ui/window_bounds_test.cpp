// The outer sizes the desktop lets a window take, for frames of any size and
// screens of any size.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "platform/ui/window_bounds.h"

namespace {

struct BoundsCase {
  const char* what;
  WindowSize wanted, frame, available;
  WindowSize bounded;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.what; }

class WindowBounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(WindowBounds, KeepTheWindowShowable) {
  const WindowSize bounded = BoundedOuterSize(GetParam().wanted, GetParam().frame, GetParam().available);
  EXPECT_EQ(bounded.width, GetParam().bounded.width);
  EXPECT_EQ(bounded.height, GetParam().bounded.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowBounds,
    testing::Values(BoundsCase{"fitting size kept", {515, 420}, {10, 25}, {1280, 1024}, {515, 420}},
                    BoundsCase{"screen-filling size kept", {1280, 1024}, {10, 25}, {1280, 1024}, {1280, 1024}},
                    BoundsCase{"larger than the screen", {INT_MAX, 1025}, {10, 25}, {1280, 1024}, {1280, 1024}},
                    BoundsCase{"one dimension too large", {600, 100000}, {0, 0}, {800, 600}, {600, 600}},
                    BoundsCase{"empty", {0, 0}, {10, 25}, {1280, 1024}, {136, 39}},
                    BoundsCase{"negative", {INT_MIN, -1}, {0, 0}, {1280, 1024}, {136, 39}},
                    BoundsCase{"frame wider and taller than a title bar", {0, 0}, {150, 60}, {1280, 1024}, {151, 61}},
                    BoundsCase{"screen smaller than a title bar", {515, 420}, {10, 25}, {100, 30}, {136, 39}},
                    BoundsCase{"no screen to fit", {5000, 5000}, {10, 25}, {}, {5000, 5000}}));

}  // namespace

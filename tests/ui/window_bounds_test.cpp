// The outer sizes and places the desktop lets a window take, for frames of
// any size and screens of any size.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "platform/ui/window_bounds.h"

namespace lunesk {

namespace {

// One row of the size table: an outer size asked for, the frame around it and the screen room,
// with the outer size expected back. Width and height are bounded independently, so {600, 100000}
// on an 800 x 600 screen gives {600, 600}.
struct BoundsCase {
  const char* what;
  WindowSize wanted, frame, available;
  WindowSize bounded;
};

// GoogleTest finds this overload by argument-dependent lookup and names the case by its text in
// failure output, instead of dumping the struct's bytes.
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.what; }

class WindowBounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(WindowBounds, KeepTheWindowShowable) {
  const WindowSize bounded = BoundedOuterSize(GetParam().wanted, GetParam().frame, GetParam().available);
  EXPECT_EQ(bounded.width, GetParam().bounded.width);
  EXPECT_EQ(bounded.height, GetParam().bounded.height);
}

// The upper limit is the available size, and the lower limit wins over it: on a 100 x 30 screen
// the result is still 136 x 39. That lower limit grows with the frame to leave at least one pixel
// inside, so a 150 x 60 frame gives 151 x 61. An empty available size sets no upper limit. The
// INT_MAX and INT_MIN rows need limits applied without overflowing.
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

// ---- places ----

struct PlaceCase {
  const char* what;
  // Left, top, width and height, not right and bottom edges; the area may start away from the
  // origin.
  WindowRect wanted, area;
  WindowRect placed;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

class WindowPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(WindowPlace, KeepsTheWindowWithinTheAvailableArea) {
  // The frame is the same for all rows and small enough that the least size stays 136 x 39.
  const WindowRect placed = PlacedOuterRect(GetParam().wanted, {10, 25}, GetParam().area);
  EXPECT_EQ(placed.left, GetParam().placed.left);
  EXPECT_EQ(placed.top, GetParam().placed.top);
  EXPECT_EQ(placed.width, GetParam().placed.width);
  EXPECT_EQ(placed.height, GetParam().placed.height);
}

// A 1280 x 1024 screen with a panel of 30 pixels along its top.
constexpr WindowRect kArea{0, 30, 1280, 994};

// The size is bounded first, and the place follows from the bounded size: the furthest left is the
// area's left plus its width less the window's, as in 0 + 1280 - 1278 = 2, and the furthest top
// likewise, 30 + 994 - 900 = 124. When even the least size exceeds the area, the left and top
// edges win and the window runs over the right and bottom. With INT_MAX as left, adding the width
// would overflow an int, yet 752 is expected. An empty area leaves place and size as asked.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlace,
    testing::Values(
        PlaceCase{"fitting window stays put", {376, 332, 528, 442}, kArea, {376, 332, 528, 442}},
        PlaceCase{"grown where it stands, still fitting", {376, 332, 904, 692}, kArea, {376, 332, 904, 692}},
        PlaceCase{"touching the right and bottom edges", {752, 582, 528, 442}, kArea, {752, 582, 528, 442}},
        PlaceCase{"a maximised size from the centre: moved left", {376, 332, 1278, 442}, kArea, {2, 332, 1278, 442}},
        PlaceCase{"too tall where it stands: moved up", {376, 332, 528, 900}, kArea, {376, 124, 528, 900}},
        PlaceCase{"too wide and tall: moved left and up", {376, 332, 1280, 994}, kArea, {0, 30, 1280, 994}},
        PlaceCase{"larger than the area: shrunk to it", {376, 332, 5000, 5000}, kArea, {0, 30, 1280, 994}},
        PlaceCase{"left of the area and under the panel", {-200, 0, 528, 442}, kArea, {0, 30, 528, 442}},
        PlaceCase{"an area away from the origin", {100, 100, 700, 500}, {1280, 0, 1024, 768}, {1280, 100, 700, 500}},
        PlaceCase{"far out", {INT_MAX, INT_MIN, 528, 442}, kArea, {752, 30, 528, 442}},
        PlaceCase{"below the smallest size", {1279, 1023, 0, 0}, kArea, {1144, 985, 136, 39}},
        PlaceCase{"area smaller than a title bar", {50, 50, 528, 442}, {0, 0, 100, 30}, {0, 0, 136, 39}},
        PlaceCase{"no area known", {-5, 9000, 5000, 5000}, {}, {-5, 9000, 5000, 5000}}));

}  // namespace

}  // namespace lunesk

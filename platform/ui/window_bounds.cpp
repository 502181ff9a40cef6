/*
 * Works out a window's outer size and then its place: the size is bounded first, because how far
 * the window must move depends on it.
 */
#include "platform/ui/window_bounds.h"

#include <algorithm>

namespace lunesk {

namespace {

constexpr WindowSize kTitleBarOnly{136, 39};

// When the area is smaller than the smallest size, the upper bound is raised to it, as std::clamp
// needs ordered bounds: 100 available against 136 gives 136.
int Bounded(int wanted, int smallest, int largest) { return std::clamp(wanted, smallest, std::max(smallest, largest)); }

// The start of a span of `length` that lies within [first, first + room),
// moved from `start` as little as possible; `first` when it cannot fit.
int Within(int start, int length, int first, int room) {
  // Summed in 64 bits so that large coordinates cannot overflow. A span of 300 wanted at 900 in a
  // room of 1000 from 0 has its last start at 700 and moves there.
  const long long last_start = static_cast<long long>(first) + room - length;
  if (start > last_start) start = static_cast<int>(std::max<long long>(last_start, first));
  return std::max(start, first);
}

}  // namespace

WindowSize SmallestOuterSize(WindowSize frame) {
  return {std::max(kTitleBarOnly.width, frame.width + 1), std::max(kTitleBarOnly.height, frame.height + 1)};
}

WindowSize BoundedOuterSize(WindowSize wanted, WindowSize frame, WindowSize available) {
  const WindowSize smallest = SmallestOuterSize(frame);
  if (available.width <= 0 || available.height <= 0) {
    return {std::max(wanted.width, smallest.width), std::max(wanted.height, smallest.height)};
  }
  return {Bounded(wanted.width, smallest.width, available.width),
          Bounded(wanted.height, smallest.height, available.height)};
}

WindowRect PlacedOuterRect(WindowRect wanted, WindowSize frame, WindowRect area) {
  const WindowSize size = BoundedOuterSize({wanted.width, wanted.height}, frame, {area.width, area.height});
  if (area.width <= 0 || area.height <= 0) return {wanted.left, wanted.top, size.width, size.height};
  return {Within(wanted.left, size.width, area.left, area.width),
          Within(wanted.top, size.height, area.top, area.height), size.width, size.height};
}

}  // namespace lunesk

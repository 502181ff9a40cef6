#include "platform/ui/window_bounds.h"

#include <algorithm>

namespace {

constexpr WindowSize kTitleBarOnly{136, 39};

int Bounded(int wanted, int smallest, int largest) { return std::clamp(wanted, smallest, std::max(smallest, largest)); }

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

/*
 * Keeps a window's outer size between a smallest size and the screen's.
 */
#include "platform/ui/qt/window_bounds.h"

#include <algorithm>

namespace {

constexpr QSize kTitleBarOnly(136, 39);

// On a screen below the smallest size, the smallest wins: 500 wanted, 136 smallest and 100 largest
// gives 136, and std::clamp never gets crossed bounds.
int Bounded(int wanted, int smallest, int largest) { return std::clamp(wanted, smallest, std::max(smallest, largest)); }

}  // namespace

QSize SmallestOuterSize(QSize frame) { return kTitleBarOnly.expandedTo(frame + QSize(1, 1)); }

QSize BoundedOuterSize(QSize wanted, QSize frame, QSize available) {
  const QSize smallest = SmallestOuterSize(frame);
  if (available.isEmpty()) return wanted.expandedTo(smallest);
  return {Bounded(wanted.width(), smallest.width(), available.width()),
          Bounded(wanted.height(), smallest.height(), available.height())};
}

/*
 * Decides whether a reported line rate is close enough to the requested one.
 */
#include "platform/serial/line_readback.h"

#include <cstdint>
#include <cstdlib>

namespace lunesk {

bool RateWithinTolerance(int requested, int reported) {
  if (requested <= 0 || reported <= 0) return false;
  const int64_t difference = std::llabs(static_cast<int64_t>(reported) - requested);
  // With 9600 asked, 9888 passes and 9889 fails.
  return difference * 100 <= static_cast<int64_t>(requested) * kRateTolerancePercent;
}

}  // namespace lunesk

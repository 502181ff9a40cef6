#include "platform/serial/line_readback.h"

#include <cstdint>
#include <cstdlib>

bool RateWithinTolerance(int requested, int reported) {
  if (requested <= 0 || reported <= 0) return false;
  const int64_t difference = std::llabs(static_cast<int64_t>(reported) - requested);
  return difference * 100 <= static_cast<int64_t>(requested) * kRateTolerancePercent;
}

bool LineRunsAsAsked(const termios& want, int requested_rate, const termios& got, int reported_rate) {
  return (want.c_iflag & kInputTranslation) == (got.c_iflag & kInputTranslation) &&
         (want.c_oflag & kOutputTranslation) == (got.c_oflag & kOutputTranslation) &&
         (want.c_lflag & kLocalModes) == (got.c_lflag & kLocalModes) &&
         (want.c_cflag & kFrame) == (got.c_cflag & kFrame) &&
         RateWithinTolerance(requested_rate, reported_rate);
}

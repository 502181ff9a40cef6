/*
 * Compares the modes under masks, so differences in other termios bits do not count; the rate
 * comes from the separate arguments, not from the structures' speed fields.
 */
#include "platform/serial/line_modes.h"

namespace lunesk {

bool LineRunsAsAsked(const termios& want, int requested_rate, const termios& got, int reported_rate) {
  return (want.c_iflag & kInputTranslation) == (got.c_iflag & kInputTranslation) &&
         (want.c_oflag & kOutputTranslation) == (got.c_oflag & kOutputTranslation) &&
         (want.c_lflag & kLocalModes) == (got.c_lflag & kLocalModes) &&
         (want.c_cflag & kFrame) == (got.c_cflag & kFrame) && RateWithinTolerance(requested_rate, reported_rate);
}

}  // namespace lunesk

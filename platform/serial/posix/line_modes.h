#pragma once
// Whether a termios line runs as it was asked to: every mode bit must match
// exactly, the rate within the receiver tolerance (line_rules.h).
#include <termios.h>

#include "platform/serial/line_rules.h"

namespace lunesk {

// True when `got` has every translation, local-mode, frame and flow bit of
// `want`, and `reported_rate` is within tolerance of `requested_rate`.
bool LineRunsAsAsked(const termios& want, int requested_rate, const termios& got, int reported_rate);

// The mode bits LineRunsAsAsked compares, also the ones the line setup
// clears or sets.
inline constexpr tcflag_t kInputTranslation = IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                                              IXANY | INPCK | IGNPAR | IUCLC | IMAXBEL | IUTF8;
inline constexpr tcflag_t kOutputTranslation = OPOST | ONLCR | OCRNL | ONOCR | ONLRET | OLCUC | OFILL;
inline constexpr tcflag_t kLocalModes =
    ECHO | ECHOE | ECHOK | ECHONL | ECHOCTL | ECHOKE | ECHOPRT | ICANON | ISIG | IEXTEN | TOSTOP | XCASE;
inline constexpr tcflag_t kFrame = CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS | CLOCAL | CREAD;

}  // namespace lunesk

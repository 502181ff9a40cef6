#pragma once
// Whether the driver runs the line as it was asked to. Drivers of USB
// adapters set the nearest rate their clock divides to and report that, so
// the rate counts as taken when it lies within what a serial receiver
// tolerates; every mode bit must match exactly.
#include <termios.h>

// The largest difference between the asked and the reported rate that a
// receiver still reads correctly, in percent of the asked rate.
inline constexpr int kRateTolerancePercent = 3;

// True when `reported` lies within kRateTolerancePercent of a positive
// `requested` rate.
bool RateWithinTolerance(int requested, int reported);

// True when `got` has every translation, local-mode, frame and flow bit of
// `want`, and `reported_rate` is within tolerance of `requested_rate`.
bool LineRunsAsAsked(const termios& want, int requested_rate, const termios& got, int reported_rate);

// The mode bits LineRunsAsAsked compares, also the ones the line setup
// clears or sets.
inline constexpr tcflag_t kInputTranslation = IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                              ICRNL | IXON | IXOFF | IXANY | INPCK | IGNPAR |
                                              IUCLC | IMAXBEL | IUTF8;
inline constexpr tcflag_t kOutputTranslation = OPOST | ONLCR | OCRNL | ONOCR | ONLRET | OLCUC | OFILL;
inline constexpr tcflag_t kLocalModes = ECHO | ECHOE | ECHOK | ECHONL | ECHOCTL | ECHOKE | ECHOPRT |
                                        ICANON | ISIG | IEXTEN | TOSTOP | XCASE;
inline constexpr tcflag_t kFrame = CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS | CLOCAL |
                                   CREAD;

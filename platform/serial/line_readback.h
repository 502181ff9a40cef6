#pragma once

namespace lunesk {

// Whether the driver runs the line at the rate it was asked for. Drivers of
// USB adapters set the nearest rate their clock divides to and report that,
// so the rate counts as taken when it lies within what a serial receiver
// tolerates. Every platform reads the rate back after setting it.

// The largest difference between the asked and the reported rate that a
// receiver still reads correctly, in percent of the asked rate.
inline constexpr int kRateTolerancePercent = 3;

// True when `reported` lies within kRateTolerancePercent of a positive
// `requested` rate.
bool RateWithinTolerance(int requested, int reported);

}  // namespace lunesk

#pragma once
// The line rules every platform applies before the driver sees a setting,
// and the words the port's errors use for the settings.
#include <string>

#include "platform/serial/va_comm_types.h"

namespace lunesk {

// The setting of `s` that breaks the line rules (5 to 8 data bits; 1.5 stop
// bits only with 5 data bits, 2 never with 5; a positive rate), or "".
std::string BrokenLineRule(const LineSettings& s);

// "7 data bits", "1.5 stop bits", "odd parity", "a speed of 5000 baud".
std::string DatabitsText(TVaDatabits bits);
std::string StopbitsText(TVaStopbits bits);
std::string ParityText(TVaParity parity);
std::string SpeedText(int rate);

// 0 when `s` obeys the line rules, else kInvalidSettingCode.
int CheckLineRules(const LineSettings& s);

// Drivers of USB adapters set the nearest rate their clock divides to and
// report that, so a rate counts as taken when it lies within what a serial
// receiver tolerates: kRateTolerancePercent of a positive `requested` rate.
inline constexpr int kRateTolerancePercent = 3;
bool RateWithinTolerance(int requested, int reported);

}  // namespace lunesk

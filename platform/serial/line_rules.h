#pragma once
// The line rules every platform applies before the driver sees a setting,
// and the words the port's errors use for the settings.
#include <string>

#include "platform/serial/line_config.h"

namespace lunesk {

// The setting of `s` that breaks the line rules (5 to 8 data bits; 1.5 stop
// bits only with 5 data bits, 2 never with 5; a positive rate), or "".
std::string BrokenLineRule(const LineSettings& s);

// "7 data bits", "1.5 stop bits", "odd parity", "a speed of 5000 baud".
std::string DatabitsText(TVaDatabits bits);
std::string StopbitsText(TVaStopbits bits);
std::string ParityText(TVaParity parity);
std::string SpeedText(int rate);

}  // namespace lunesk

#pragma once
// Naming the line setting that the line rules or a driver refused, as the
// port's error shows it: "7 data bits", "a speed of 5000000 baud".
#include <termios.h>

#include <string>

#include "platform/serial/line_config.h"
#include "platform/serial/line_rules.h"

namespace lunesk {

// What a refused line setup failed on: errno and the setting, "" when the
// failing call says nothing about which one.
struct LineRefusal {
  int code = 0;
  std::string setting;
};

// The first setting of `s` that the driver did not take, comparing what was
// asked (`want`, `s.rate`) with what it reports (`got`, `reported_rate`);
// "" when it took them all.
std::string UntakenSetting(const LineSettings& s, const termios& want, const termios& got, int reported_rate);

}  // namespace lunesk

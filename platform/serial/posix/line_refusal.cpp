/*
 * Names the first setting the driver did not take, by comparing asked and reported bits one group
 * at a time, from the specific settings to a catch-all.
 */
#include "platform/serial/line_refusal.h"

#include "platform/serial/line_modes.h"
#include "platform/serial/line_rules.h"

namespace lunesk {

namespace {

bool Differs(tcflag_t a, tcflag_t b, tcflag_t mask) { return (a & mask) != (b & mask); }

}  // namespace

std::string UntakenSetting(const LineSettings& s, const termios& want, const termios& got, int reported_rate) {
  if (Differs(want.c_cflag, got.c_cflag, CSIZE)) return DatabitsText(s.databits);
  if (Differs(want.c_cflag, got.c_cflag, CSTOPB)) return StopbitsText(s.stopbits);
  // CMSPAR must be in the mask: mark and odd parity differ in that bit alone.
  if (Differs(want.c_cflag, got.c_cflag, PARENB | PARODD | CMSPAR)) return ParityText(s.parity);
  if (Differs(want.c_cflag, got.c_cflag, CRTSCTS)) return "hardware flow control";
  if (Differs(want.c_iflag, got.c_iflag, IXON | IXOFF)) return "XON/XOFF flow control";
  if (!RateWithinTolerance(s.rate, reported_rate)) return SpeedText(s.rate);
  // Reached when a bit without a check of its own differs, such as ICRNL or CLOCAL.
  if (!LineRunsAsAsked(want, s.rate, got, reported_rate)) return "a raw 8-bit line";
  return "";
}

}  // namespace lunesk

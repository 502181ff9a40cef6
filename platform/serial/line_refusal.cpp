/*
 * Names, in words for a message, the first line setting that is at fault. BrokenLineRule judges
 * the settings by themselves, while UntakenSetting compares the termios asked for with the one
 * read back. Both return an empty string when they find nothing to name.
 */
#include "platform/serial/line_refusal.h"

#include "platform/serial/line_readback.h"

namespace {

// Counts on db5 having the value 1, so that 4 + 1 reads as 5 data bits.
std::string DatabitsText(TVaDatabits bits) { return std::to_string(4 + static_cast<int>(bits)) + " data bits"; }

std::string StopbitsText(TVaStopbits bits) {
  switch (bits) {
    case sb15: return "1.5 stop bits";
    case sb2: return "2 stop bits";
    default: return "1 stop bit";
  }
}

std::string ParityText(TVaParity parity) {
  switch (parity) {
    case paOdd: return "odd parity";
    case paEven: return "even parity";
    case paMark: return "mark parity";
    case paSpace: return "space parity";
    default: return "no parity";
  }
}

std::string SpeedText(int rate) { return "a speed of " + std::to_string(rate) + " baud"; }

bool Differs(tcflag_t a, tcflag_t b, tcflag_t mask) { return (a & mask) != (b & mask); }

}  // namespace

std::string BrokenLineRule(const LineSettings& s) {
  const bool five_bits = s.databits == db5;
  if (s.rate <= 0) return SpeedText(s.rate);
  if (s.databits < db5 || s.databits > db8) return DatabitsText(s.databits);
  // For example, sb15 with db7 gives "1.5 stop bits with 7 data bits".
  if (s.stopbits == sb15 && !five_bits) return "1.5 stop bits with " + DatabitsText(s.databits);
  if (s.stopbits == sb2 && five_bits) return "2 stop bits with 5 data bits";
  return "";
}

std::string UntakenSetting(const LineSettings& s, const termios& want, const termios& got, int reported_rate) {
  if (Differs(want.c_cflag, got.c_cflag, CSIZE)) return DatabitsText(s.databits);
  if (Differs(want.c_cflag, got.c_cflag, CSTOPB)) return StopbitsText(s.stopbits);
  // CMSPAR belongs in the mask: it alone tells mark from odd and space from even parity.
  if (Differs(want.c_cflag, got.c_cflag, PARENB | PARODD | CMSPAR)) return ParityText(s.parity);
  if (Differs(want.c_cflag, got.c_cflag, CRTSCTS)) return "hardware flow control";
  if (Differs(want.c_iflag, got.c_iflag, IXON | IXOFF)) return "XON/XOFF flow control";
  if (!RateWithinTolerance(s.rate, reported_rate)) return SpeedText(s.rate);
  // Comes last as the catch-all, reached only when no single setting above could be named.
  if (!LineRunsAsAsked(want, s.rate, got, reported_rate)) return "a raw 8-bit line";
  return "";
}

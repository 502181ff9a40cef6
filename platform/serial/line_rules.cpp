/*
 * Finds the first line setting that breaks a rule and words it with the same helpers that name
 * single settings. The check and the wording cannot disagree: CheckLineRules calls settings valid
 * exactly when BrokenLineRule returns an empty text.
 */
#include "platform/serial/line_rules.h"

#include <cstdint>
#include <cstdlib>

#include "platform/serial/device.h"

namespace lunesk {

std::string DatabitsText(TVaDatabits bits) { return std::to_string(4 + static_cast<int>(bits)) + " data bits"; }

std::string StopbitsText(TVaStopbits bits) {
  switch (bits) {
    case sb15:
      return "1.5 stop bits";
    case sb2:
      return "2 stop bits";
    default:
      return "1 stop bit";
  }
}

std::string ParityText(TVaParity parity) {
  switch (parity) {
    case paOdd:
      return "odd parity";
    case paEven:
      return "even parity";
    case paMark:
      return "mark parity";
    case paSpace:
      return "space parity";
    default:
      return "no parity";
  }
}

std::string SpeedText(int rate) { return "a speed of " + std::to_string(rate) + " baud"; }

std::string BrokenLineRule(const LineSettings& s) {
  const bool five_bits = s.databits == db5;
  if (s.rate <= 0) return SpeedText(s.rate);
  // The range comes before the stop bits, so the texts below name a valid number of data bits.
  if (s.databits < db5 || s.databits > db8) return DatabitsText(s.databits);
  if (s.stopbits == sb15 && !five_bits) return "1.5 stop bits with " + DatabitsText(s.databits);
  if (s.stopbits == sb2 && five_bits) return "2 stop bits with 5 data bits";
  return "";
}

bool RateWithinTolerance(int requested, int reported) {
  if (requested <= 0 || reported <= 0) return false;
  // In 64 bits, as the products can outgrow int. For 9600 baud the limit is 28800: 9888 passes,
  // 9889 does not.
  const int64_t difference = std::llabs(static_cast<int64_t>(reported) - requested);
  return difference * 100 <= static_cast<int64_t>(requested) * kRateTolerancePercent;
}

int CheckLineRules(const LineSettings& s) { return BrokenLineRule(s).empty() ? 0 : kInvalidSettingCode; }

}  // namespace lunesk

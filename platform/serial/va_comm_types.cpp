#include "platform/serial/va_comm_types.h"

namespace lunesk {

int StandardRate(TVaBaudrate rate) {
  static const int kRates[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                               19200, 38400, 56000, 57600, 115200, 128000, 256000};
  return rate < brUser ? kRates[rate] : 0;
}

void EVaCommError::Locate(const std::string& port, const std::string& device) {
  if (fault_.port.empty()) fault_.port = port;
  if (fault_.device.empty()) fault_.device = device;
}

}  // namespace lunesk

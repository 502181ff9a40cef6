// The one reading of a port name, for every platform.
#include <cctype>
#include <string>

#include "platform/serial/device.h"

namespace lunesk {

unsigned PortNumber(const std::string& name) {
  if (name.size() < 4 || name.size() > 12) return 0;
  for (size_t i = 0; i < 3; ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return 0;
  unsigned long n = 0;
  for (size_t i = 3; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    n = n * 10 + static_cast<unsigned long>(name[i] - '0');
  }
  return n <= 999'999'999 ? static_cast<unsigned>(n) : 0;
}

}  // namespace lunesk

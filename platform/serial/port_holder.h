#pragma once
// A program that holds a serial device, as the machine shows it.
#include <string>

namespace lunesk {

struct PortHolder {
  int pid = 0;
  std::string program;  // its name as the kernel keeps it; "" when hidden
};

}  // namespace lunesk

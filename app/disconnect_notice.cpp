/*
 * Words the notice for a lost port, with the device in brackets after the port name when one is
 * given.
 */
#include "app/disconnect_notice.h"

namespace lunesk {

std::string DisconnectedNotice(const std::string& port_name, const std::string& device) {
  const std::string port = device.empty() ? port_name : port_name + " (" + device + ")";
  return port +
         " was disconnected.\n"
         "Lunesk connects again by itself when the device returns. To stop that, untick \"Connected\".";
}

}  // namespace lunesk

#include "app/disconnect_notice.h"

namespace lunesk {

std::string DisconnectedNotice(const std::string& port_name, const std::string& device) {
  return port_name + " (" + device +
         ") was disconnected.\n"
         "Lunesk connects again by itself when the device returns. To stop that, untick \"Connected\".";
}

}  // namespace lunesk

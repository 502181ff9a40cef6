#pragma once
// The window's boxes that advice about a failed connect points the user to,
// by the names the program gives them.
#include <string>

namespace lunesk {

struct BoxNames {
  std::string baud_rate;  // where the baud rate is typed
  std::string port;       // where the port is picked
};

}  // namespace lunesk

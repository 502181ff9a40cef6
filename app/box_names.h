#pragma once
// The window's boxes that advice about a failed connect points the user to,
// by the names the window gives them.
#include <string>

namespace lunesk {

struct BoxNames {
  std::string baud_rate;  // where the baud rate is typed
  std::string port;       // where the port is picked
};

inline const BoxNames kWindowBoxNames{"BaudRate box", "Port box"};

}  // namespace lunesk

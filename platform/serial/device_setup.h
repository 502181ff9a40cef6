#pragma once
// Setting up an opened device for the component, and opening it again after
// it went away and came back under the same port name.
#include <string>

#include "platform/serial/line_config.h"

// What it takes to find and set up the device again when it comes back
// after a hang-up.
struct DeviceSetup {
  std::string port_name;    // "COM3"
  std::string link_folder;  // the port-link folder as it was at open
  std::string shown_path;   // where the name led at open, as messages show it
  LineSettings line;        // kept up to date while open
  bool dtr = false;
  bool rts = false;
};

// Drives the modem lines and configures the line; raises EVaCommError
// "Error writing dcb (n), text" when the driver refuses.
void SetUpDevice(int fd, const DeviceSetup& setup);

// Opens and sets up the device the port name leads to now. Returns the
// descriptor, or -1 when it is not there, not usable yet, or still hung up;
// raises nothing.
int ReopenDevice(const DeviceSetup& setup);

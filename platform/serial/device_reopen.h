#pragma once
// Taking a device back after it went away, the same on every platform over
// the primitives of device.h: find where the port's name leads now, open
// and set up what is there, and make sure it is really back.
#include <string>

#include "platform/serial/device.h"

namespace lunesk {

struct Reopened {
  DeviceHandle device = kNoDevice;  // kNoDevice when it is not back
  std::string shown_path;           // where the name led this time
  bool held = false;                // it is back, but another program has it
};

// Opens the device `setup`'s port name leads to now, through the link
// folder found at open, and sets it up as `setup` says. Raises nothing. It
// may take long (the open looks for other programs holding the device), so
// it is called with no lock held.
Reopened ReopenDevice(const DeviceSetup& setup);

}  // namespace lunesk

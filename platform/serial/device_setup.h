#pragma once
// Setting up an opened device for the component, and opening it again after
// it went away and came back under the same port name.
#include <optional>
#include <string>

#include "platform/serial/device_handle.h"
#include "platform/serial/line_config.h"

namespace lunesk {

// What it takes to find and set up the device again when it comes back
// after a hang-up.
struct DeviceSetup {
  std::string port_name;    // "COM3"
  std::string link_folder;  // the port-link folder as it was at open; POSIX only
  std::string shown_path;   // where the name led at open or the last reopen, as messages show it
  int read_queue = 4096;    // the driver queue sizes to ask for; Windows only,
  int write_queue = 2048;   // as Linux drivers size their own
  LineSettings line;        // kept up to date while open
  bool dtr = false;
  bool rts = false;
};

// Where the port named `setup.port_name` leads now: fills in the folders and
// `shown_path` and returns the path to open, or nullopt when the name leads
// to no device.
std::optional<std::string> LocatePort(DeviceSetup& setup);

// Drives the modem lines and configures the line (and on Windows the queues,
// time-outs and events); raises EVaCommError with the refused step's message,
// e.g. "Error writing dcb (n), text".
void SetUpDevice(DeviceHandle device, const DeviceSetup& setup);

// Opens and sets up the device the port name leads to now. Returns it, with
// `shown_path` set to where the name led (which may be another device than
// at open), or kNoDevice when it is not there, not usable yet, or still hung
// up; `held`, if given, tells whether it was there but busy (another program
// holds it). Raises nothing.
DeviceHandle ReopenDevice(const DeviceSetup& setup, std::string& shown_path, bool* held = nullptr);

}  // namespace lunesk

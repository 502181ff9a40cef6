#pragma once
// Taking and letting go of a serial device for the component's sole use.
#include <string>

#include "platform/serial/device_handle.h"

namespace lunesk {

// Opens `path` for reading and writing, non-blocking, without becoming the
// controlling terminal, and locks it so that no second user can share it.
// Raises EVaCommError "Specified device not found (<port_name>)." when there is
// no such device, "Can't open specified device <port_name> (Error n, text)"
// when it exists but cannot be had, held by another program included (its
// fault then names the holders found).
DeviceHandle OpenDeviceExclusive(const std::string& path, const std::string& port_name);

// Undoes OpenDeviceExclusive: drops the exclusive mode and closes.
void ReleaseDevice(DeviceHandle device);

// Drives DTR and RTS. Devices without modem lines (pseudo-terminals) are
// not an error. Returns 0 or the system's code for the failing call.
int SetModemLines(DeviceHandle device, bool dtr, bool rts);

}  // namespace lunesk

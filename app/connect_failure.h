#pragma once
// Why connecting a port failed, in a line or two a user can act on: the
// port and its device, the system's reason, and for the common causes what
// to do about it. The words are the program's; the serial layer gives the
// facts (the fault, the devices present, who may use them, who holds them).
#include <exception>
#include <string>

#include "app/box_names.h"
#include "platform/serial/port_surroundings.h"

namespace lunesk {

// The cause of `error`, raised while applying the settings to the component
// or opening the port: an EVaCommError from its fault, an EConvertError as a
// baud text that is no number, anything else by its message. Looks at this
// machine only as far as the cause needs. Advice names the window's boxes
// as `boxes` says. Raises nothing.
std::string ConnectFailureCause(const std::exception& error, const BoxNames& boxes);

// The same, with what the machine shows given.
std::string ConnectFailureCause(const std::exception& error, const PortSurroundings& around, const BoxNames& boxes);

}  // namespace lunesk

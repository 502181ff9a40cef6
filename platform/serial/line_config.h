#pragma once
// Setting up the line of an open device: a raw 8-bit path with the chosen
// rate, character size, stop bits, parity and flow control, checked by
// reading back what the driver actually took.
#include "platform/serial/device_handle.h"
#include "platform/serial/va_comm_types.h"

namespace lunesk {

struct LineSettings {
  int rate = 9600;  // bits per second, any positive value
  TVaDatabits databits = db8;
  TVaStopbits stopbits = sb1;
  TVaParity parity = paNone;
  TVaFlowControl flow;
};

// Raises EVaCommError "Error writing dcb (n), text" when the settings break
// the line rules (kInvalidSettingCode) or the driver refuses or alters them; a
// rate the driver rounds within what a receiver tolerates counts as taken.
void ConfigureLine(DeviceHandle device, const LineSettings& settings);

// 0 when the settings obey the line rules (5 to 8 data bits; 1.5 stop bits
// only with 5 data bits, 2 never with 5; a positive rate), else
// kInvalidSettingCode.
int CheckLineRules(const LineSettings& settings);

// Throws away what the driver has not yet sent; closing never waits for a
// stalled line.
void DiscardPendingOutput(DeviceHandle device);

}  // namespace lunesk

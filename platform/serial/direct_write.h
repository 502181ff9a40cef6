#pragma once
// Writing one byte straight to the device in the calling thread, for the
// component's DirectWrite mode.

#include "platform/serial/device_handle.h"

namespace lunesk {

// Waits up to `timeout_ms` for the device to take the byte. Raises
// EVaCommError "Output buffer is full. Please check comm status." when it
// does not, "Write error (n), text" when the write fails.
void WriteByteNow(DeviceHandle device, unsigned char byte, int timeout_ms);

}  // namespace lunesk

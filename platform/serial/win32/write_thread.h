#pragma once
// The write thread of a COM port: moves queued bytes to the device in order.
#include <thread>

#include "platform/serial/win32/win_handle.h"

namespace lunesk {

class SessionState;

// Starts the thread on `device`, which stays the same for its life. It ends
// when the port closes (`signals.stop`), when the event thread finds the
// device gone (`halt`), or when a write fails, leaving its bytes queued.
std::thread StartWriteThread(SessionState& state, HANDLE device, ThreadSignals signals, HANDLE halt);

}  // namespace lunesk

#pragma once
// The Win32 view of the layer's DeviceHandle, and the handles the threads
// of an open port wait on.
#include <windows.h>

#include "platform/serial/device_handle.h"

namespace lunesk {

inline HANDLE AsHandle(DeviceHandle device) { return reinterpret_cast<HANDLE>(device); }
inline DeviceHandle AsDevice(HANDLE handle) { return reinterpret_cast<DeviceHandle>(handle); }

// Events that end or prod the threads of an open port.
struct ThreadSignals {
  HANDLE stop = nullptr;  // manual reset: set once when the port closes
  HANDLE wake = nullptr;  // auto reset: input to announce, or room in the input queue
};

}  // namespace lunesk

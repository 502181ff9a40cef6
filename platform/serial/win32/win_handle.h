#pragma once
// The Win32 view of the layer's handles.
#include <windows.h>

#include "platform/serial/device.h"

namespace lunesk {

inline HANDLE AsHandle(std::intptr_t device) { return reinterpret_cast<HANDLE>(device); }
inline DeviceHandle AsDevice(HANDLE handle) { return reinterpret_cast<DeviceHandle>(handle); }

}  // namespace lunesk

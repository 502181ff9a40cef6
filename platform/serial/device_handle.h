#pragma once
// An open serial device as the layer passes it around: a file descriptor on
// POSIX, the value of a HANDLE on Windows. Both fit one integer, and -1
// means none on both (it is also the value of INVALID_HANDLE_VALUE).
#include <cstdint>

namespace lunesk {

using DeviceHandle = std::intptr_t;

inline constexpr DeviceHandle kNoDevice = -1;

}  // namespace lunesk

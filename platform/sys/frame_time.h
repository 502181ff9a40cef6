#pragma once
// How often the screen changes while text streams in: the window paints at
// most once a frame, and the serial port announces input at most once a
// frame while bytes keep coming.
#include <chrono>

namespace lunesk {

inline constexpr std::chrono::milliseconds kFrameTime(40);

}  // namespace lunesk

#pragma once
// How often a terminal view paints while text streams in, on every platform.
#include <algorithm>
#include <cstdint>
#include <optional>

namespace lunesk {

// Frames at most this often while text streams in.
inline constexpr int kFrameIntervalMs = 40;
// A frame falling due within this long is painted now, in the wake-up of the
// bytes that bring it rather than in one of its own: bytes announced once a
// frame find the last frame all but over.
inline constexpr int kFrameEarlyMs = 6;

// How long the next frame waits. A frame after a quiet spell comes at once,
// in the wake-up that brought its bytes, so that a byte coming alone (the
// echo of a typed key) shows at once. While bytes keep coming, frames keep
// their pace: the next falls due a frame's time after the last, however late
// in that time its bytes came. `since_last` is nothing before the first frame.
inline int FrameDelayMs(std::optional<std::int64_t> since_last_ms, int interval_ms = kFrameIntervalMs) {
  if (!since_last_ms || *since_last_ms >= interval_ms - kFrameEarlyMs) return 0;
  return static_cast<int>(interval_ms - std::max<std::int64_t>(0, *since_last_ms));
}

}  // namespace lunesk

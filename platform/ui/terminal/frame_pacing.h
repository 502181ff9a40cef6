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

// Frames at most this often, instead of kFrameIntervalMs, after a frame that
// brought more than kFloodFrameBytes: a flood faster than any serial line,
// which no one can read as it passes and where every frame paints
// everything anew. A line's stream, even in HEX at several Mbaud, keeps the
// frame's pace.
inline constexpr int kFloodFrameIntervalMs = 100;
inline constexpr std::uint64_t kFloodFrameBytes = std::uint64_t{256} * 1024;

// The pace of frames after one that brought `bytes` of text.
inline int FrameIntervalAfter(std::uint64_t bytes) {
  return bytes > kFloodFrameBytes ? kFloodFrameIntervalMs : kFrameIntervalMs;
}

// How long the next frame waits. A frame after a quiet spell comes at once,
// in the wake-up that brought its bytes, so that a byte coming alone (the
// echo of a typed key) shows at once. While bytes keep coming, frames keep
// their pace: the next falls due a frame's time after the last, however late
// in that time its bytes came. `since_last` is nothing before the first frame.
inline int FrameDelayMs(std::optional<std::int64_t> since_last_ms, int interval_ms = kFrameIntervalMs) {
  if (!since_last_ms || *since_last_ms >= interval_ms - kFrameEarlyMs) return 0;
  return static_cast<int>(interval_ms - std::max<std::int64_t>(0, *since_last_ms));
}

// How long before now the pace of frames counts from, for a frame painted
// `since_bytes_ms` after its first bytes came. From those bytes when the
// frame came within a frame of them: a frame the timer painted late in the
// frame leaves the next announcement of a stream painted at once, in step
// with the stream, rather than a whole frame after it. From now when the
// frame itself was late (a flood keeps the thread busy): frames never
// crowd in to catch up.
inline std::int64_t FrameAnchorAgoMs(std::int64_t since_bytes_ms, int interval_ms = kFrameIntervalMs) {
  return since_bytes_ms >= 0 && since_bytes_ms <= interval_ms ? since_bytes_ms : 0;
}

// While text streams in, the scroll bar follows it at most this often: a
// thumb that moves a pixel a frame tells the user no more than one that
// moves five times a second, and drawing the bar anew costs more than the
// rows that changed. While the stream lasts a frame moves it; once the
// stream stops a timer catches it up, a frame after the frame that would
// have. A scroll or a change of size moves it at once.
inline constexpr int kScrollBarIntervalMs = 200;

class ScrollBarPace {
 public:
  // How long the bar waits, at `now_ms`, before it follows the text; 0: now.
  int DelayMs(std::int64_t now_ms) const {
    if (!followed_ms_ || now_ms - *followed_ms_ >= kScrollBarIntervalMs) return 0;
    return static_cast<int>(kScrollBarIntervalMs - std::max<std::int64_t>(0, now_ms - *followed_ms_));
  }
  // When the timer that catches the bar up fires, after a refresh that left
  // it `delay_ms` to wait: a frame later than the frame that would move it,
  // so that during a stream the frame does, and the timer never wakes the
  // thread just before a frame to draw the bar on its own.
  static int CatchUpMs(int delay_ms) { return delay_ms + kFrameIntervalMs; }
  void Followed(std::int64_t now_ms) { followed_ms_ = now_ms; }

 private:
  std::optional<std::int64_t> followed_ms_;
};

}  // namespace lunesk

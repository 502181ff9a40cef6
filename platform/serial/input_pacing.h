#pragma once
// How the event thread paces its reading, the same on every platform, as
// an adapter's latency timer does: the first byte after a quiet spell is
// announced at once; while bytes keep coming, the device is read often
// enough that its buffers never overflow at the line's rate, and input is
// announced about once a frame; a look that finds nothing ends the burst, and
// announces its last bytes, within a read interval (a little over a frame
// at most); a flood is read on without pause and handed over as fast as the
// window takes it; a quiet line wakes nothing.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>

#include "platform/sys/frame_time.h"

namespace lunesk {

// What a device's buffer holds at the least (a tty's 4 KiB). The device is
// read when about half of it may have filled.
inline constexpr std::size_t kDeviceBuffer = 4096;
// The shortest pause between looks while bytes keep coming.
inline constexpr std::chrono::microseconds kShortestLook(500);

// While bytes keep coming, how often they are announced: once a frame. Each
// announcement finds the view's last frame over, or all but over, and is
// painted at once rather than a whole frame later.
inline constexpr std::chrono::microseconds kAnnouncePeriod = kFrameTime;

// How long a line of `rate` bits per second takes to bring half a device
// buffer, within [kShortestLook, kFrameTime].
inline std::chrono::microseconds HalfBufferTime(int rate) {
  using std::chrono::microseconds;
  const microseconds frame = kFrameTime;
  if (rate <= 0) return frame;
  const long long us = static_cast<long long>(kDeviceBuffer / 2) * 10 * 1'000'000 / rate;  // 10 bits a byte
  return std::clamp(microseconds(us), kShortestLook, frame);
}

class Pacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Pacer(int line_rate = 0) : longest_(HalfBufferTime(line_rate)) {}

  // After a look at the device that took `bytes`; `more`: bytes were still
  // coming when the look stopped (a flood, or the input queue full). True
  // when what came is to be announced now.
  bool After(std::size_t bytes, bool more, Clock::time_point now) {
    if (bytes == 0) {
      streaming_ = flooding_ = false;  // quiet: what is left is announced, and the thread sleeps
      return true;
    }
    const bool first = !streaming_;
    // As long as half a buffer takes at the rate the bytes came.
    const auto since = std::chrono::duration_cast<std::chrono::microseconds>(now - looked_);
    const std::chrono::microseconds half(first ? longest_.count()
                                               : since.count() * static_cast<long long>(kDeviceBuffer / 2) /
                                                     static_cast<long long>(bytes));
    streaming_ = true;
    looked_ = now;
    // Bytes still coming when the look stopped, more than the device holds,
    // or half a buffer in less than the shortest pause: faster than any line
    // brings them. A pause that does not watch the device would hold the far
    // end up, and a frame of them is more than the input queue holds; so the
    // device is watched, and every look is announced (one announcement is
    // out at a time: the window takes the input as fast as it handles it).
    flooding_ = more || bytes > kDeviceBuffer || half < kShortestLook;
    if (flooding_) {
      announced_ = now;
      next_look_ = now + longest_;  // unless input comes first: the line went quiet
      return true;
    }
    const std::chrono::microseconds next = std::clamp(half, kShortestLook, longest_);
    const bool announce = first || now - announced_ >= kAnnouncePeriod;
    if (announce) announced_ = now;
    // Looked at again when the next announcement is due, if not before. A
    // look that would come less than half a pause before that is put off
    // until then: one wake-up in place of two, and the device's buffer at
    // most three quarters full.
    const Clock::time_point due = announced_ + kAnnouncePeriod;
    next_look_ = now + next;
    if (next_look_ >= due || due - next_look_ < next / 2) next_look_ = due;
    return announce;
  }

  // When to look next; nullopt while quiet: when input comes.
  std::optional<Clock::time_point> NextLook() const {
    if (!streaming_) return std::nullopt;
    return next_look_;
  }
  // Whether input ends the wait for the next look: while quiet, and in a
  // flood. Bytes that wait when the window is done with an announcement are
  // then announced at once.
  bool WatchesInput() const { return !streaming_ || flooding_; }

 private:
  std::chrono::microseconds longest_;
  bool streaming_ = false;
  bool flooding_ = false;
  Clock::time_point looked_, next_look_, announced_;
};

}  // namespace lunesk

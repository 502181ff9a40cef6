#pragma once
// How the event thread paces itself, the same on every platform. After the
// first byte of a batch it gathers for a few milliseconds, as an adapter's
// latency timer does, so bytes arriving close together make one
// announcement; while they keep coming it reads once per stream tick; a
// flood is read on without pause; a quiet line wakes nothing.
#include <chrono>
#include <cstdint>

namespace lunesk {

// How long input is gathered after the first byte of a batch.
inline constexpr std::chrono::microseconds kGatherTime(4000);

// How long one look at the device may go on reading while bytes keep
// arriving. A line that never quite goes quiet, read by calls slower than
// its bytes come, would otherwise keep the thread reading without ever
// announcing; with the gathering time it stays within 5 ms. A flood is
// read for up to a stream tick between announcements.
inline constexpr std::chrono::microseconds kReadBudget(1000);

// While bytes keep coming, how often they are read and announced. Each tick
// wakes the event thread and the GUI thread once, which on a steady stream
// is most of what receiving costs (the waking, far more than the handling).
// A byte waits at most one tick, and no longer than a batch's first byte
// waits: 5 ms, below anything a person can see.
inline constexpr std::chrono::microseconds kStreamTick(5000);

// While the GUI thread reads at the stream ticks (gui_ticks.h), how often
// the event thread looks in to see that it still does. A line of 3 Mbaud
// brings 15 KB meanwhile, which a tty's own buffers hold.
inline constexpr std::chrono::milliseconds kGuiWatch(50);

enum class ReadResult {
  Nothing,  // the device had nothing to read
  Trickle,  // all read; no read (nearly) filled the buffer
  Flood,    // all read; some read (nearly) filled the buffer
  Full,     // the input queue is full
  Gone,     // the device went away
  Stop,     // the port is being closed (where a read waits for it)
};

// How the thread waits for the next input.
enum class Pace {
  Idle,      // asleep until the device has input
  Ticking,   // bytes keep trickling in: read once every stream tick
  Flooding,  // the last read (nearly) filled the buffer: read on at once
};

// How long a look at this pace may read on.
inline std::chrono::microseconds ReadBudget(Pace pace) { return pace == Pace::Flooding ? kStreamTick : kReadBudget; }

// Input coming faster than kFloodBytes in kFloodWindow, twice what a line
// of 3 Mbaud brings, is a flood.
inline constexpr std::uint64_t kFloodBytes = 3072;
inline constexpr std::chrono::microseconds kFloodWindow(5000);

// Sets the pace from what each look at the device found. A flood is told
// by its rate as well as by a read that filled the buffer: a reader that
// keeps up with a fast line finds only a little at each look, and taking
// that for a trickle would leave the line stalled for a whole tick. So once
// flooding, the thread floods on while each kFloodWindow brings at least
// kFloodBytes.
class Pacer {
 public:
  using Clock = std::chrono::steady_clock;

  // `received`: every byte received so far, all told.
  Pace After(ReadResult read, std::uint64_t received, Clock::time_point now) {
    if (read != ReadResult::Trickle && read != ReadResult::Flood) return pace_ = Pace::Idle;
    if (pace_ == Pace::Flooding) {
      if (now < window_end_) return pace_;
      if (read == ReadResult::Flood || received - window_start_ >= kFloodBytes) return StartWindow(received, now);
    } else if (read == ReadResult::Flood) {
      return StartWindow(received, now);
    }
    return pace_ = Pace::Ticking;
  }

 private:
  Pace StartWindow(std::uint64_t received, Clock::time_point now) {
    window_start_ = received;
    window_end_ = now + kFloodWindow;
    return pace_ = Pace::Flooding;
  }

  Pace pace_ = Pace::Idle;
  std::uint64_t window_start_ = 0;  // bytes received when the window began
  Clock::time_point window_end_;
};

}  // namespace lunesk

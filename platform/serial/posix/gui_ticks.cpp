#include "platform/serial/gui_ticks.h"

#include <algorithm>

#include "platform/serial/event_wait.h"
#include "platform/serial/input_read.h"
#include "platform/serial/session_signals.h"

namespace lunesk {

using Lock = std::lock_guard<std::mutex>;

void GuiTicks::HandOver(int fd) {
  Lock lock(mutex_);
  gui_reads_ = true;
  fd_ = fd;
  read_at_ = Clock::now();
}

Pace GuiTicks::Watch() {
  const int watch_ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(kGuiWatch).count());
  for (;;) {
    const WaitEnd w = Wait(signals_, -1, watch_ms);
    Lock lock(mutex_);
    if (!gui_reads_) return handed_back_;
    if (w.stop || w.hang_up || Clock::now() - read_at_ >= kGuiWatch) {
      gui_reads_ = false;
      return Pace::Ticking;
    }
  }
}

std::optional<std::chrono::microseconds> GuiTicks::Delay() const {
  Lock lock(mutex_);
  if (!gui_reads_) return std::nullopt;
  const auto left = std::chrono::duration_cast<std::chrono::microseconds>(read_at_ + kStreamTick - Clock::now());
  return std::max(left, std::chrono::microseconds(0));
}

std::optional<ReadResult> GuiTicks::Read() {
  Lock lock(mutex_);
  if (!gui_reads_) return std::nullopt;
  int error = 0;
  const ReadResult read = ReadIntoQueue(state_, fd_, error);
  read_at_ = Clock::now();
  if (read == ReadResult::Trickle) return read;
  // The event thread takes over: it sleeps until the next byte of a quiet
  // line, reads a flood without pause, and meets a fault itself when it
  // looks at the device.
  gui_reads_ = false;
  handed_back_ = read == ReadResult::Flood ? Pace::Flooding : Pace::Idle;
  signals_.Wake();
  return read;
}

}  // namespace lunesk

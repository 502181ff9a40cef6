#pragma once
// The stream ticks, handed from the event thread to the GUI thread while
// bytes keep trickling in. The GUI thread then reads the device itself
// once a tick, after showing what came, and the event thread sleeps: one
// thread wakes per tick rather than two, and on a steady stream the waking
// is most of what receiving costs. The event thread looks in every
// kGuiWatch and takes the reading back when the GUI thread has not read
// meanwhile, so that a GUI thread held up (a long paint, a file being
// saved) does not leave the device's own buffers to overflow. One thread
// at a time reads the device, so the bytes keep their order.
#include <chrono>
#include <mutex>
#include <optional>

#include "platform/serial/input_pacing.h"

namespace lunesk {

class SessionSignals;
class SessionState;

class GuiTicks {
 public:
  GuiTicks(SessionState& state, const SessionSignals& signals) : state_(state), signals_(signals) {}

  // The event thread.
  // Hands the reading of `fd` over, before the announcement of what was
  // read, so that the handler of that announcement finds the ticks handed.
  void HandOver(int fd);
  // Sleeps while the GUI thread reads. Returns, with the reading back, the
  // pace to go on at: the GUI thread's word, or ticking when it was held
  // up or the port is being closed.
  Pace Watch();

  // The GUI thread.
  // How long until the next tick's read; nothing while the event thread reads.
  std::optional<std::chrono::microseconds> Delay() const;
  // Reads what the device holds into the input queue; hands the reading
  // back when the line went quiet, floods or fails. Nothing when the event
  // thread reads.
  std::optional<ReadResult> Read();

 private:
  using Clock = std::chrono::steady_clock;

  SessionState& state_;
  const SessionSignals& signals_;
  mutable std::mutex mutex_;  // held while the GUI thread reads
  bool gui_reads_ = false;
  int fd_ = -1;
  Clock::time_point read_at_;  // the last read of the device, by either thread
  Pace handed_back_ = Pace::Idle;
};

}  // namespace lunesk

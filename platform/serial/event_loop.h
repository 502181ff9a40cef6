#pragma once
// The event thread's own part of an open port: the thread itself and the
// write thread, which it lets go of when the device goes away and starts
// again when the device returns. Only the thread's own code touches them
// while it runs; the GUI thread starts it and joins it.
#include <memory>
#include <thread>

#include "platform/serial/gui_ticks.h"
#include "platform/serial/session_signals.h"

namespace lunesk {

class PortSession;
class SessionState;

class EventLoop {
 public:
  EventLoop(SessionState& state, const SessionSignals& signals)
      : state_(state), signals_(signals), ticks_(state, signals) {}

  // Starts the write thread on `fd`, then the event thread, which holds
  // `session` while it runs. When the second cannot start, the first is
  // left running: Join it after stopping.
  void Start(std::shared_ptr<PortSession> session, int fd);
  // Once the stop is signalled: the event thread first, as it restarts the
  // write thread after a hang-up.
  void Join();
  // What the GUI thread reads through while it has the stream ticks.
  GuiTicks& Ticks() { return ticks_; }

 private:
  // The thread's own copy of `session`, held by std::thread until Run
  // returns, keeps the session alive while the thread runs.
  void Run(const std::shared_ptr<PortSession>& session, int fd);
  // What the thread does when the device goes away and comes back.
  void LetGoAfterHangUp();
  int AwaitReturn(PortSession& session);
  int Reopen(bool* held);

  SessionState& state_;
  const SessionSignals& signals_;
  GuiTicks ticks_;
  std::thread thread_;
  std::thread writer_;
};

}  // namespace lunesk

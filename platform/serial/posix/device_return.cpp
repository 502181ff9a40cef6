// The event thread when the device goes away (an adapter pulled out): it
// lets the device go and waits, asleep, for it to come back under the same
// port name; then it opens it again with the same settings, and writes flow
// again through a new write thread.
#include <thread>

#include "platform/serial/device_watch.h"
#include "platform/serial/event_loop.h"
#include "platform/serial/event_wait.h"
#include "platform/serial/port_session.h"
#include "platform/serial/write_loop.h"

namespace lunesk {

// The write thread must be out of the device's way before it is let go.
void EventLoop::LetGoAfterHangUp() {
  state_.MarkHangUp();
  if (writer_.joinable()) writer_.join();
}

// Returns the descriptor, or -1 when the device is not back.
int EventLoop::Reopen(bool* held) {
  const int fd = state_.Reopen(held);
  if (fd < 0) return -1;
  try {
    writer_ = StartWriteThread(state_, fd, signals_.StopFd());
    return fd;
  } catch (...) {
    state_.UndoReopen();
    return -1;
  }
}

// Waits, asleep unless the folders it lives in change, for the device to
// come back, and reopens it. Input still queued is announced meanwhile.
// Returns the new descriptor, or -1 when the port is being closed.
int EventLoop::AwaitReturn(PortSession& session) {
  const DeviceSetup setup = state_.Setup();
  DeviceWatch watch(setup.link_folder, setup.port_name);
  for (;;) {
    watch.Arm();  // before looking, so that no change after the look is missed
    bool held = false;
    if (const int fd = Reopen(&held); fd >= 0) return fd;
    // Back, but another program has it for now: no change in the folders
    // will tell when it lets go.
    if (held) watch.LookAgainSoon();
    for (;;) {
      const WaitEnd w = Wait(signals_, watch.Fd(), watch.RetryMs());
      if (w.stop) return -1;
      if (w.woken) session.Announce();
      if (w.ready || w.hang_up || w.timed_out) break;
    }
  }
}

}  // namespace lunesk

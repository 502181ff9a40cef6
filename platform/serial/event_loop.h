#pragma once
// The threads of an open port, the same on every platform over the device
// primitives of device.h: the event thread moves input from the device into
// the input queue and announces it at the pace input_pacing.h sets; when the
// device goes away it reports that once, waits for the device to come back
// and reopens it. The write thread drains the output queue; the event
// thread lets it go with the device and starts it again on the device's
// return. The GUI thread starts, stops, wakes and joins them; an event
// thread stopped inside a reopen is left to end by itself.
#include <memory>
#include <thread>

#include "platform/serial/device.h"

namespace lunesk {

class PortSession;
class SessionState;

class EventLoop {
 public:
  explicit EventLoop(SessionState& state) : state_(state) {}  // raises std::system_error

  // Starts the write thread on `device`, then the event thread, which holds
  // `session` while it runs. Raises when one cannot start: Stop and Join then.
  void Start(std::shared_ptr<PortSession> session, DeviceHandle device);
  // Tells both threads to end, from the moment of the call on.
  void Stop() { signals_.Stop(); }
  // Makes the event thread look again at the input: bytes to announce came
  // during the last handler, or a full input queue emptied.
  void Wake() { signals_.Wake(); }
  // Once stopped: the event thread first, as it restarts the write thread.
  void Join();
  // Once stopped while the event thread reopens the device, with no write
  // thread: the event thread ends by itself when the reopen returns, which
  // may take long, and the session it holds lives until then.
  void Detach();

 private:
  enum class Ended { Stop, Gone };
  void Run(const std::shared_ptr<PortSession>& session, DeviceHandle device);
  Ended Receive(PortSession& session, DeviceHandle device);
  void LetGoAfterHangUp();
  DeviceHandle AwaitReturn(PortSession& session);
  DeviceHandle Reopen(bool* held);
  void StartWriter(DeviceHandle device);

  SessionState& state_;
  PortSignals signals_;
  std::thread thread_;
  std::thread writer_;
};

}  // namespace lunesk

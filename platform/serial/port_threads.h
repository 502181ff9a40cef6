#pragma once
// The two threads the component starts for an open port, each platform's
// own: the event thread (moves input from the device into the input queue,
// announces it, watches for the device going away and takes it back when
// it returns) and the write thread (drains the output queue), with what
// stops and wakes them.
#include <memory>

#include "platform/serial/device_handle.h"

class PortSession;
class SessionState;

class PortThreads {
 public:
  // Makes the stop and wake signals; raises std::system_error when it cannot.
  explicit PortThreads(SessionState& state);
  ~PortThreads();
  PortThreads(const PortThreads&) = delete;
  PortThreads& operator=(const PortThreads&) = delete;

  // Starts both threads on `device`; the event thread holds `session` while
  // it runs. When one cannot start, raises: Stop and Join then.
  void Start(std::shared_ptr<PortSession> session, DeviceHandle device);
  // Tells both threads to end, from the moment of the call on.
  void Stop();
  // Makes the event thread look again at the input: bytes to announce came
  // during the last handler, or a full input queue emptied.
  void Wake();
  // Waits for both threads to end, once stopped.
  void Join();
  // Lets the signals go, once both threads have ended.
  void Close();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

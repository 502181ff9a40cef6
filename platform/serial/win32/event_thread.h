#pragma once
// The event thread of a COM port and the write thread it owns: it sleeps in
// a one-byte overlapped read until input comes, moves input into the input
// queue and announces it, and when the device fails lets it go, reports the
// loss once, and opens it again once a second until it is back.
#include <memory>
#include <thread>

#include "platform/serial/win32/win_handle.h"

namespace lunesk {

class PortSession;
class SessionState;

class EventThread {
 public:
  EventThread(SessionState& state, ThreadSignals signals);  // raises std::system_error
  ~EventThread();
  EventThread(const EventThread&) = delete;
  EventThread& operator=(const EventThread&) = delete;

  // Starts the write thread, then the event thread, which holds `session`.
  void Start(std::shared_ptr<PortSession> session, HANDLE device);
  // Once the stop is signalled: the event thread first, as it restarts the
  // write thread after the device returns.
  void Join();

 private:
  void Run(const std::shared_ptr<PortSession>& session, HANDLE device);
  void LetGoAfterFailure();
  HANDLE AwaitReturn(PortSession& session);

  SessionState& state_;
  const ThreadSignals signals_;
  HANDLE halt_;  // manual reset: tells the write thread the device is gone
  std::thread thread_;
  std::thread writer_;
};

}  // namespace lunesk

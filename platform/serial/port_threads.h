#pragma once
// The two threads the component starts for an open port, each platform's
// own: the event thread (moves input from the device into the input queue,
// announces it, watches for the device going away and takes it back when
// it returns) and the write thread (drains the output queue), with what
// stops and wakes them.
#include <chrono>
#include <memory>
#include <optional>

#include "platform/serial/device_handle.h"
#include "platform/serial/input_pacing.h"

namespace lunesk {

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
  // While bytes keep trickling in, the event thread may hand the stream
  // ticks to the GUI thread, which then reads the device itself once a tick
  // after showing what came: one thread wakes per tick rather than two. The
  // event thread only looks in now and then, in case the GUI thread is held
  // up. GUI thread only.
  // How long until the next tick's read; nothing while the event thread
  // reads.
  std::optional<std::chrono::microseconds> GuiTickDelay() const;
  // Moves what the device holds into the input queue. When the line went
  // quiet, floods or fails, the event thread takes the reading back.
  // Nothing when it has it already.
  std::optional<ReadResult> ReadOnGuiTick();
  // Waits for both threads to end, once stopped.
  void Join();
  // Lets the signals go, once both threads have ended.
  void Close();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace lunesk

#pragma once

namespace lunesk {

// The two event descriptors the event thread sleeps on beside the device:
// one to stop it, one to make it look again at the input.
class SessionSignals {
 public:
  SessionSignals();  // raises std::system_error
  ~SessionSignals();
  SessionSignals(const SessionSignals&) = delete;
  SessionSignals& operator=(const SessionSignals&) = delete;

  // Readable from the moment Close begins, and from then on.
  int StopFd() const { return stop_fd_; }
  void Stop() const;
  // Readable when input to announce came during the last handler, or a full
  // input queue emptied.
  int WakeFd() const { return wake_fd_; }
  void Wake() const;
  // Once both threads have ended.
  void Close();

 private:
  int stop_fd_ = -1;
  int wake_fd_ = -1;
};

}  // namespace lunesk

#pragma once
// What the GUI thread, the event thread and the write thread share while a
// port is open: the device and its setup, the output queue, the input queue
// and where each thread stands. Every method takes the one lock itself, and
// the methods are grouped by the thread that calls them.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/serial/device.h"
#include "platform/serial/device_reopen.h"
#include "platform/serial/output_queue.h"

namespace lunesk {

// The most input held for the GUI thread; past it the device's own buffers
// fill and the far end is held back by the line's flow.
inline constexpr size_t kInputLimit = size_t{256} * 1024;

class SessionState {
 public:
  // Holds `device` from here on: CloseDevice, or a hang-up, lets it go.
  SessionState(DeviceHandle device, DeviceSetup setup, size_t queue_size);
  SessionState(const SessionState&) = delete;
  SessionState& operator=(const SessionState&) = delete;

  // The GUI thread.
  enum class Queued { Yes, Dropped, NoRoom };
  // Queues `byte`, waiting up to `timeout` for room. Dropped while the
  // device is away, as on a closed port.
  Queued QueueByte(unsigned char byte, std::chrono::milliseconds timeout);
  // Every byte received and not yet taken.
  std::string TakeInput();
  size_t InputSize() const;
  // Sets the line of the device now, and of a device that returns.
  void ChangeLine(const LineSettings& line);
  // From here on the write thread ends, tasks posted earlier do nothing and
  // no reopen takes a device. True when the event thread is inside a reopen
  // (which may be stuck looking for the device's holders): it then lets the
  // device go by itself when that returns.
  bool MarkClosed();
  bool Closed() const;
  // The handler of an announcement ran; true when bytes came meanwhile and
  // wait unread.
  bool EndAnnouncement();
  // Drops what the driver has not sent and releases the device; only once
  // both threads have ended.
  void CloseDevice();

  // The event thread.
  size_t InputRoom() const;
  void AddInput(const char* bytes, size_t count);
  // The count to announce, unless an announcement is out already or
  // nothing came since the last.
  std::optional<int> BeginAnnouncement();
  DeviceSetup Setup() const;
  // The device went away: waits for the write thread to stop, then lets the
  // device go, so that it can come back under its old name, and drops the
  // unsent output, as a close drops it.
  void MarkHangUp();
  // Opens the device again if it is back and takes it into use: writes flow
  // again, and the setup shows where the name led this time, so that the
  // next report of its going names the device that went. Returns it, or
  // kNoDevice when it is not back or the port closed meanwhile. The device
  // is opened and looked at without the lock, so that the GUI thread never
  // waits on it; the lock is taken only to take the device into use.
  DeviceHandle Reopen(bool* held = nullptr);
  // Gives the reopened device up again when no write thread could start.
  void UndoReopen();

  // The write thread.
  // Waits for queued bytes and copies up to `limit`; empty when the thread
  // should end.
  std::vector<unsigned char> NextChunk(size_t limit);
  void Written(size_t count);
  void MarkWriterStopped();

 private:
  // A reopen's start and end under the lock: the setup to open with, then
  // the device taken into use, unless the port closed meanwhile or the
  // device refuses the line as it is now (false: the caller lets it go).
  bool BeginReopen(DeviceSetup& setup, std::uint64_t& line_changes);
  bool EndReopen(Reopened& reopened, std::uint64_t line_changes);

  mutable std::mutex mutex_;
  // Woken whenever the queue, the closing, the hang-up or the write thread's
  // end changes: the writer waits for bytes, WriteChar for room, the event
  // thread for the writer to stop.
  std::condition_variable waiters_;
  DeviceHandle device_;  // kNoDevice while the device is away after a hang-up
  DeviceSetup setup_;
  bool closed_ = false;
  bool reopening_ = false;  // the event thread opens the device, outside the lock
  // Counts the changes of the line, so that a reopen can tell whether the
  // line it opened the device with is still the one wanted.
  std::uint64_t line_changes_ = 0;
  bool hung_up_ = false;  // the device is away; writes are dropped, the write thread stops
  bool writer_stopped_ = false;
  bool announcement_out_ = false;  // an announcement awaits the GUI thread
  OutputQueue queue_;
  // Received and not yet read, in order; bounded by kInputLimit. Reading the
  // device while the GUI thread shows the previous batch keeps a fast line
  // flowing, as a driver's own input queue does.
  std::string input_;
  bool unannounced_ = false;  // bytes came since the last announcement
};

}  // namespace lunesk

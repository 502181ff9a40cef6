/*
 * Holds what the threads of one port share under a single mutex: the device, its setup, the output
 * queue, the input buffer and the flags for closing and hang-up. Output goes from QueueByte
 * through NextChunk to the device and is dropped by Written; input goes from AddInput through an
 * announcement to TakeInput. One condition variable serves callers waiting for room, the write
 * thread waiting for bytes and MarkHangUp waiting for that thread to stop, so notifications go to
 * all waiters. After a hang-up, Reopen puts a new device in place, and UndoReopen returns to the
 * hung-up state.
 */
#include "platform/serial/session_state.h"

#include <algorithm>
#include <utility>

namespace lunesk {

using Lock = std::unique_lock<std::mutex>;

namespace {

// A line the device refuses leaves it as not back, as a refusal at the
// reopen itself does.
bool LineTaken(DeviceHandle device, const LineSettings& line) {
  try {
    ConfigureLine(device, line);
    return true;
  } catch (const EVaCommError&) {
    return false;
  }
}

}  // namespace

SessionState::SessionState(DeviceHandle device, DeviceSetup setup, size_t queue_size)
    : device_(device), setup_(std::move(setup)), queue_(queue_size) {}

SessionState::Queued SessionState::QueueByte(unsigned char byte, std::chrono::milliseconds timeout) {
  Lock lock(mutex_);
  if (hung_up_) return Queued::Dropped;
  if (!waiters_.wait_for(lock, timeout, [&] { return !queue_.Full() || hung_up_; })) return Queued::NoRoom;
  // The wait also ends on a hang-up, and the queue may have room then; the byte must still be
  // dropped.
  if (hung_up_) return Queued::Dropped;
  queue_.Push(byte);
  lock.unlock();
  waiters_.notify_all();
  return Queued::Yes;
}

std::string SessionState::TakeInput() {
  Lock lock(mutex_);
  // A copy, so that the queue keeps its room: growing it anew from nothing
  // after every take costs more, in copies as it doubles and in fresh pages.
  std::string bytes(input_);
  input_.clear();
  return bytes;
}

size_t SessionState::InputSize() const {
  Lock lock(mutex_);
  return input_.size();
}

void SessionState::ChangeLine(const LineSettings& line) {
  Lock lock(mutex_);
  // A refusal raises here, before the new line is stored or counted. With no device the settings
  // are kept for the next reopen.
  if (device_ != kNoDevice) ConfigureLine(device_, line);
  setup_.line = line;
  ++line_changes_;
}

bool SessionState::MarkClosed() {
  bool reopening = false;
  {
    Lock lock(mutex_);
    closed_ = true;
    reopening = reopening_;
  }
  waiters_.notify_all();
  return reopening;
}

bool SessionState::Closed() const {
  Lock lock(mutex_);
  return closed_;
}

bool SessionState::EndAnnouncement() {
  Lock lock(mutex_);
  announcement_out_ = false;
  // True when input came after the last announcement and has not been taken since; TakeInput
  // leaves unannounced_ set, hence the second test.
  return unannounced_ && !input_.empty();
}

void SessionState::CloseDevice() {
  Lock lock(mutex_);
  if (device_ == kNoDevice) return;
  lunesk::CloseDevice(device_, true);
  device_ = kNoDevice;
}

size_t SessionState::InputRoom() const {
  Lock lock(mutex_);
  // The min keeps the unsigned subtraction from wrapping: input past the limit gives 0.
  return kInputLimit - std::min(kInputLimit, input_.size());
}

void SessionState::AddInput(const char* bytes, size_t count) {
  Lock lock(mutex_);
  input_.append(bytes, count);
  unannounced_ = true;
}

std::optional<int> SessionState::BeginAnnouncement() {
  Lock lock(mutex_);
  if (announcement_out_ || !unannounced_ || input_.empty()) return std::nullopt;
  announcement_out_ = true;
  unannounced_ = false;
  return static_cast<int>(input_.size());
}

DeviceSetup SessionState::Setup() const {
  Lock lock(mutex_);
  return setup_;
}

void SessionState::MarkHangUp() {
  Lock lock(mutex_);
  hung_up_ = true;
  waiters_.notify_all();
  // The write thread uses the device without the lock, so it must be done with it before the
  // close; otherwise it could write to a descriptor number since given to something else.
  waiters_.wait(lock, [&] { return writer_stopped_; });
  lunesk::CloseDevice(device_);
  device_ = kNoDevice;
  queue_.Drop(queue_.Size());
  lock.unlock();
  waiters_.notify_all();  // a write waiting for room gives up
}

DeviceHandle SessionState::Reopen(bool* held) {
  DeviceSetup setup;
  std::uint64_t line_changes = 0;
  if (!BeginReopen(setup, line_changes)) return kNoDevice;
  // Opened without the lock, so other calls go on meanwhile; a close or a line change made in that
  // time is noticed by EndReopen.
  Reopened reopened = ReopenDevice(setup);
  if (held) *held = reopened.held;
  if (!EndReopen(reopened, line_changes)) {
    lunesk::CloseDevice(reopened.device);
    return kNoDevice;
  }
  return reopened.device;
}

bool SessionState::BeginReopen(DeviceSetup& setup, std::uint64_t& line_changes) {
  Lock lock(mutex_);
  if (closed_) return false;
  reopening_ = true;
  setup = setup_;
  line_changes = line_changes_;
  return true;
}

bool SessionState::EndReopen(Reopened& reopened, std::uint64_t line_changes) {
  Lock lock(mutex_);
  reopening_ = false;
  if (reopened.device == kNoDevice || closed_) return false;
  // The line changed while the device was opened with the one before.
  if (line_changes != line_changes_ && !LineTaken(reopened.device, setup_.line)) return false;
  // The name may lead to another device now; reports from here on name it.
  device_ = reopened.device;
  setup_.shown_path = std::move(reopened.shown_path);
  hung_up_ = false;
  writer_stopped_ = false;
  return true;
}

void SessionState::UndoReopen() {
  Lock lock(mutex_);
  hung_up_ = true;
  // Marked as stopped so that a later MarkHangUp does not wait for a write thread.
  writer_stopped_ = true;
  lunesk::CloseDevice(device_);
  device_ = kNoDevice;
}

std::vector<unsigned char> SessionState::NextChunk(size_t limit) {
  Lock lock(mutex_);
  waiters_.wait(lock, [&] { return closed_ || hung_up_ || !queue_.Empty(); });
  if (closed_ || hung_up_) return {};
  // The bytes stay queued until Written: if 300 of 1024 are written, 300 are dropped and the next
  // chunk starts with the 301st.
  return queue_.Front(limit);
}

void SessionState::Written(size_t count) {
  {
    Lock lock(mutex_);
    queue_.Drop(count);
  }
  waiters_.notify_all();
}

void SessionState::MarkWriterStopped() {
  {
    Lock lock(mutex_);
    writer_stopped_ = true;
  }
  waiters_.notify_all();
}

}  // namespace lunesk

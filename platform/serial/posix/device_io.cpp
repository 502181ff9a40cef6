// Waiting, reading and writing on POSIX: poll on the descriptor beside the
// event descriptors that stop, wake and halt the threads.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <optional>
#include <system_error>

#include "platform/serial/device.h"

namespace lunesk {

namespace {

int NewEventFd() {
  // Non-blocking, so that draining an event that was not signalled returns at once.
  const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd < 0) throw std::system_error(errno, std::generic_category());
  return fd;
}

void Signal(std::intptr_t event_fd) {
  const uint64_t one = 1;
  while (write(static_cast<int>(event_fd), &one, sizeof one) < 0 && errno == EINTR) {
  }
}

// One read sets the counter back to zero, so several signals before it count as one.
void Drain(std::intptr_t event_fd) {
  uint64_t count;
  while (read(static_cast<int>(event_fd), &count, sizeof count) < 0 && errno == EINTR) {
  }
}

void CloseFd(std::intptr_t& fd) {
  if (fd >= 0) close(static_cast<int>(fd));
  // Marked closed, so that a second call cannot close a number since given to another file.
  fd = -1;
}

int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

// To the microsecond: the pace's shortest pause is below a millisecond.
std::optional<timespec> Timeout(std::optional<std::chrono::microseconds> timeout) {
  if (!timeout) return std::nullopt;
  const long long us = timeout->count();
  // 1,500,250 microseconds become 1 second and 500,250,000 nanoseconds.
  return timespec{static_cast<time_t>(us / 1'000'000), static_cast<long>(us % 1'000'000) * 1000};
}

}  // namespace

PortSignals::PortSignals() {
  try {
    stop_ = NewEventFd();
    wake_ = NewEventFd();
    halt_ = NewEventFd();
  } catch (...) {
    // The destructor does not run when the constructor throws. halt_ is made last, so it has
    // nothing to close here.
    CloseFd(stop_);
    CloseFd(wake_);
    throw;
  }
}

PortSignals::~PortSignals() {
  CloseFd(stop_);
  CloseFd(wake_);
  CloseFd(halt_);
}

void PortSignals::Stop() const { Signal(stop_); }
void PortSignals::Wake() const { Signal(wake_); }
void PortSignals::Halt() const { Signal(halt_); }
// Halt stays signalled until this, and a write that has to wait meanwhile gives up.
void PortSignals::Resume() const { Drain(halt_); }

struct DeviceReader::Parts {
  int fd;
  const PortSignals& signals;
};

DeviceReader::DeviceReader(DeviceHandle device, const PortSignals& signals)
    : parts_(new Parts{static_cast<int>(device), signals}) {}

DeviceReader::~DeviceReader() = default;

Waited DeviceReader::Wait(bool input, std::optional<std::chrono::microseconds> timeout) {
  const PortSignals& s = parts_->signals;
  // The device is watched for hang-up even while its input is not.
  pollfd fds[3] = {{Fd(s.StopHandle()), POLLIN, 0},
                   {Fd(s.WakeHandle()), POLLIN, 0},
                   {parts_->fd, static_cast<short>(input ? POLLIN : 0), 0}};
  const std::optional<timespec> limit = Timeout(timeout);
  // An interruption by a signal handler starts the wait again with the whole limit.
  while (ppoll(fds, 3, limit ? &*limit : nullptr, nullptr) < 0) {
    if (errno != EINTR) return Waited::Gone;
  }
  if (fds[0].revents) return Waited::Stop;
  // Input goes before hang-up, so that the last bytes of a departing device are still read.
  if (fds[2].revents & POLLIN) return Waited::Input;
  if (fds[2].revents & (POLLHUP | POLLERR | POLLNVAL)) return Waited::Gone;
  if (fds[1].revents) {
    // Drained only when reported: a wake that meets input stays pending for the next Wait.
    Drain(s.WakeHandle());
    return Waited::Wake;
  }
  return Waited::Timeout;
}

// Returns the number of bytes read, 0 when none are there now, or -1 at the end, with error_ 0 for
// an unplugged device.
long DeviceReader::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = read(parts_->fd, buffer, size);
    if (n > 0) return static_cast<long>(n);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    error_ = (n < 0 && errno != EIO) ? errno : 0;  // end of file and EIO: unplugged
    return -1;
  }
}

struct DeviceWriter::Parts {
  int fd;
  const PortSignals& signals;
};

DeviceWriter::DeviceWriter(DeviceHandle device, const PortSignals& signals)
    : parts_(new Parts{static_cast<int>(device), signals}) {}

DeviceWriter::~DeviceWriter() = default;

// Returns as soon as the device takes some bytes, perhaps fewer than size; -1 covers failure, Stop
// and Halt alike.
long DeviceWriter::Write(const unsigned char* bytes, std::size_t size) {
  const PortSignals& s = parts_->signals;
  for (;;) {
    const ssize_t n = write(parts_->fd, bytes, size);
    if (n > 0) return static_cast<long>(n);
    if (n < 0 && errno == EINTR) continue;
    // errno means something only when n is negative, hence the test for zero first.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return -1;
    // The device takes no more for now: wait until it does, or the end.
    pollfd fds[3] = {{parts_->fd, POLLOUT, 0}, {Fd(s.StopHandle()), POLLIN, 0}, {Fd(s.HaltHandle()), POLLIN, 0}};
    // After EINTR the revents are still zero, so the loop tries the write again.
    if (poll(fds, 3, -1) < 0 && errno != EINTR) return -1;
    if (fds[1].revents || fds[2].revents) return -1;
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return -1;
  }
}

}  // namespace lunesk

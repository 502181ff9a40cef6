/*
 * Stops and wakes a sleeping poll through two eventfds: a write makes one readable, and it stays
 * so until it is read.
 */
#include "platform/serial/session_signals.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace lunesk {

namespace {

int NewEventFd() {
  const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd < 0) throw std::system_error(errno, std::generic_category());
  return fd;
}

void Signal(int event_fd) {
  const uint64_t one = 1;
  // Only an interrupted write is tried again; a full counter refuses with EAGAIN but is readable
  // already, so no signal is lost.
  while (write(event_fd, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

}  // namespace

SessionSignals::SessionSignals() {
  stop_fd_ = NewEventFd();
  try {
    wake_fd_ = NewEventFd();
  } catch (...) {
    Close();  // the destructor does not run for a constructor that raised
    throw;
  }
}

SessionSignals::~SessionSignals() { Close(); }

void SessionSignals::Stop() const { Signal(stop_fd_); }

void SessionSignals::Wake() const { Signal(wake_fd_); }

void SessionSignals::Close() {
  if (stop_fd_ >= 0) close(stop_fd_);
  if (wake_fd_ >= 0) close(wake_fd_);
  // Cleared so that a second Close, such as the destructor's, closes nothing twice.
  stop_fd_ = wake_fd_ = -1;
}

}  // namespace lunesk

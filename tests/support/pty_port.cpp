/*
 * Opens a pseudo-terminal pair and plays the far end of a serial line through its master. Write
 * and Read move bytes on the master, while the settings calls go through Line(), which turns to
 * the master once the slave is let go. Both closing functions leave -1 behind, so they can run
 * early, twice, and again from the destructor.
 */
#include "tests/support/pty_port.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "tests/support/line_rate.h"

namespace lunesk {

PtyPort::PtyPort() {
  char name[256];
  if (openpty(&master_, &slave_, name, nullptr, nullptr) < 0) throw std::runtime_error("openpty failed");
  // Not handed to a program the test starts: the far end must really close.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  slave_path_ = name;
  termios raw;
  tcgetattr(master_, &raw);
  cfmakeraw(&raw);
  tcsetattr(master_, TCSANOW, &raw);
}

PtyPort::~PtyPort() {
  CloseMaster();
  LetGoOfSlave();
}

void PtyPort::CloseMaster() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

void PtyPort::LetGoOfSlave() {
  if (slave_ >= 0) close(slave_);
  slave_ = -1;
}

void PtyPort::Write(const std::string& bytes) const {
  std::size_t done = 0;
  // write may take only part of the bytes; `done` marks where the next round goes on.
  while (done < bytes.size()) {
    const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error("write to the pty master failed");
    done += static_cast<std::size_t>(n);
  }
}

std::string PtyPort::Read(std::size_t count, int timeout_ms) const {
  std::string got;
  char buffer[4096];
  pollfd pfd{master_, POLLIN, 0};
  while (got.size() < count && poll(&pfd, 1, timeout_ms) > 0) {
    // Never takes more than is still wanted, so surplus bytes wait for the next Read.
    const ssize_t n = read(master_, buffer, std::min(sizeof buffer, count - got.size()));
    if (n < 0 && errno == EINTR) continue;
    // On Linux, reading the master fails with EIO once no slave is open; that ends the read like
    // an end of file, keeping what came.
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

termios PtyPort::SlaveSettings() const {
  termios t{};
  if (tcgetattr(Line(), &t) < 0) throw std::runtime_error("tcgetattr on the pty slave failed");
  return t;
}

int PtyPort::SlaveLineRate() const { return KernelOutputRate(Line()); }

bool PtyPort::SlaveKeepsFrame(tcflag_t frame) const {
  const termios saved = SlaveSettings();
  termios asked = saved;
  asked.c_cflag = (asked.c_cflag & ~(CSIZE | CSTOPB)) | frame;
  tcsetattr(Line(), TCSANOW, &asked);
  // tcsetattr succeeds if it could make even one of the changes, so only reading back tells. Asked
  // for CS7, a driver that forces CS8 reads back CS8 and the answer is false.
  const termios got = SlaveSettings();
  tcsetattr(Line(), TCSANOW, &saved);
  return (got.c_cflag & (CSIZE | CSTOPB)) == frame;
}

}  // namespace lunesk

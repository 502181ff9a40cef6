#include "bench/receive/stream_source.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace lunesk {

namespace {

// Writes all of `data`; false on a failure other than an interruption.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Sleeps until `deadline_ns` on the monotonic clock.
void SleepUntil(std::int64_t deadline_ns) {
  const timespec until{static_cast<time_t>(deadline_ns / 1'000'000'000),
                       static_cast<long>(deadline_ns % 1'000'000'000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

// Sends a chunk at every period, from absolute deadlines so that the pace
// does not drift; a writer that woke late sends every chunk then due in one
// write, as a device's bytes pile up in the line meanwhile.
int WritePaced(int fd, const std::string& bytes, FeedPace pace, WriteLog* log) {
  // A sleeping thread is woken up to 50 us past its deadline by default:
  // more than half the gap between two bytes at 115200 baud.
  prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
  const std::int64_t start = MonotonicNs();
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const std::int64_t now = MonotonicNs();
    const std::uint64_t arrivals = static_cast<std::uint64_t>((now - start) / pace.period_ns) + 1;
    const std::size_t due = std::min<std::size_t>(bytes.size(), arrivals * pace.chunk);
    if (due > sent) {
      if (!WriteAll(fd, bytes.data() + sent, due - sent)) return 1;
      sent = due;
      if (log) log->Note(now, sent);
    }
    SleepUntil(start + static_cast<std::int64_t>(arrivals) * pace.period_ns);
  }
  return 0;
}

// Runs in the forked writer: only plain system calls from here on.
int WriteStream(int fd, const std::string& bytes, FeedPace pace, WriteLog* log) {
  if (pace.chunk == 0) {
    const std::int64_t began = MonotonicNs();
    if (!WriteAll(fd, bytes.data(), bytes.size())) return 1;
    if (log) log->Note(began, bytes.size());
    return 0;
  }
  return WritePaced(fd, bytes, pace, log);
}

}  // namespace

void MakeRaw(const PtyPort& pair) {
  termios raw{};
  tcgetattr(pair.Slave(), &raw);
  cfmakeraw(&raw);
  tcsetattr(pair.Slave(), TCSANOW, &raw);
}

pid_t StartWriter(int fd, const std::string& bytes, FeedPace pace, WriteLog* log) {
  const pid_t writer = fork();
  if (writer < 0) throw std::runtime_error("fork failed");
  if (writer == 0) _exit(WriteStream(fd, bytes, pace, log));
  return writer;
}

bool WriterSucceeded(pid_t writer) {
  int status = 0;
  while (waitpid(writer, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double RawRate(const PtyPort& pair, const std::string& bytes) {
  std::vector<char> buffer(1 << 16);
  const auto start = std::chrono::steady_clock::now();
  const pid_t writer = StartWriter(pair.Master(), bytes, FeedPace{});
  std::size_t got = 0;
  pollfd input{pair.Slave(), POLLIN, 0};
  while (got < bytes.size()) {
    if (poll(&input, 1, 5000) <= 0) break;
    const ssize_t n = read(pair.Slave(), buffer.data(), buffer.size());
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WriterSucceeded(writer) || got != bytes.size()) return 0;
  return bytes.size() / seconds;
}

}  // namespace lunesk

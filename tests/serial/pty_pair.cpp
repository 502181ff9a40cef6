/*
 * Gives tests a serial line without hardware, plus figures about their own process. A test plays
 * the far end through the pseudo-terminal's master, while a link in a temporary config folder
 * leads the code under test to the slave path. The folder takes effect through the process
 * environment, so it must be set up before the port is looked up. The functions at the end read
 * /proc and the CPU clock.
 */
#include "tests/serial/pty_pair.h"

#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

PtyPair::PtyPair() {
  char name[256];
  if (openpty(&master, &slave, name, nullptr, nullptr) < 0) throw std::runtime_error("openpty failed");
  slavePath = name;
}

PtyPair::~PtyPair() {
  CloseMaster();
  if (slave >= 0) close(slave);
}

// Resetting to -1 lets a test hang up early and the destructor call this again without closing a
// reused descriptor number.
void PtyPair::CloseMaster() {
  if (master >= 0) close(master);
  master = -1;
}

void PtyPair::Send(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(master, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error("write to pty master failed");
    // A write may take only part of the bytes, so the next one starts where it stopped.
    done += static_cast<size_t>(n);
  }
}

std::string PtyPair::Receive(size_t count, int timeoutMs) {
  std::string got;
  char buffer[4096];
  // The timeout applies to each wait for more input, not to the whole call.
  pollfd pfd{master, POLLIN, 0};
  while (got.size() < count && poll(&pfd, 1, timeoutMs) > 0) {
    // Never reads past count: of 5000 wanted, a first read of 4096 leaves at most 904 for the
    // next.
    const ssize_t n = read(master, buffer, std::min(sizeof buffer, count - got.size()));
    if (n <= 0) break;
    got.append(buffer, static_cast<size_t>(n));
  }
  return got;
}

PortLinks::PortLinks() {
  std::string pattern = (fs::temp_directory_path() / "lunesk-ports-XXXXXX").string();
  // mkdtemp fills in the X's in place, so root_ can only be copied afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  fs::create_directories(root_ + "/lunesk/ports");
  // Copied before setenv replaces it; the flag tells an unset variable from an empty one.
  if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
    hadXdg_ = true;
    savedXdg_ = old;
  }
  setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
}

PortLinks::~PortLinks() {
  if (hadXdg_)
    setenv("XDG_CONFIG_HOME", savedXdg_.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void PortLinks::Link(unsigned n, const std::string& target) {
  fs::create_symlink(target, root_ + "/lunesk/ports/com" + std::to_string(n));
}

void PortLinks::Repoint(unsigned n, const std::string& target) {
  const std::string link = root_ + "/lunesk/ports/com" + std::to_string(n);
  fs::create_symlink(target, link + ".new");
  // Renaming over the old link is atomic, so the port name never goes missing.
  fs::rename(link + ".new", link);
}

int DescriptorsOnDeviceOf(int fd) {
  struct stat reference;
  if (fstat(fd, &reference) < 0) return -1;
  int count = 0;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", ec)) {
    struct stat st;
    // stat follows the /proc entry to the open file itself; fd is counted too.
    if (stat(entry.path().c_str(), &st) == 0 && S_ISCHR(st.st_mode) &&
        st.st_rdev == reference.st_rdev)
      ++count;
  }
  return count;
}

double ProcessCpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

namespace {

int EntriesIn(const char* folder) {
  int count = 0;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    ++count;
  return count;
}

// The "<key>:" figure of a /proc status file, or 0.
long StatusFigure(const fs::path& status, const std::string& key) {
  std::ifstream in(status);
  std::string line;
  // Matching at the line start keeps "voluntary_ctxt_switches" from finding the "nonvoluntary"
  // line.
  while (std::getline(in, line))
    if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
  return 0;
}

}  // namespace

long OtherThreadsSwitches() {
  const std::string self = std::to_string(gettid());
  long total = 0;
  std::error_code ec;
  for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task", ec)) {
    if (task.path().filename() == self) continue;
    // A thread that ended meanwhile has no status file and adds 0.
    total += StatusFigure(task.path() / "status", "voluntary_ctxt_switches") +
             StatusFigure(task.path() / "status", "nonvoluntary_ctxt_switches");
  }
  return total;
}

int ThreadCount() { return EntriesIn("/proc/self/task"); }

int OpenDescriptorCount() { return EntriesIn("/proc/self/fd") - 1; }  // less the listing's own

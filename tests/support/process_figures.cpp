/*
 * Takes figures of the running process from /proc/self, the CPU clock and the allocator.
 * StatusFigure reads one line of a status file and EntriesIn counts a folder's entries; the
 * per-thread sums list the tasks and call StatusFigure for each. Nothing is cached, so a change is
 * measured by calling twice and subtracting.
 */
#include "tests/support/process_figures.h"

#include <malloc.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace lunesk {

namespace fs = std::filesystem;

namespace {

// The "<key>:" figure of a /proc status file, or 0.
long StatusFigure(const fs::path& status, const std::string& key) {
  std::ifstream in(status);
  std::string line;
  // The key must start the line and end at the colon, so "voluntary_ctxt_switches" does not match
  // the "nonvoluntary_ctxt_switches" line. strtol skips the padding and stops at the unit: "VmRSS:
  // 5120 kB" gives 5120.
  while (std::getline(in, line))
    if (line.rfind(key + ":", 0) == 0) return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
  return 0;
}

int EntriesIn(const char* folder) {
  int count = 0;
  std::error_code ec;
  // With the error_code forms a folder that cannot be read ends the loop instead of throwing; if
  // it never opened, the count is 0.
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) ++count;
  return count;
}

}  // namespace

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

long StatusKiB(const char* field) { return StatusFigure("/proc/self/status", field); }

bool ResetPeak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

long HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  // Large blocks mapped on their own are counted in hblkhd and not in uordblks, so both are added.
  return static_cast<long>(heap.uordblks + heap.hblkhd);
}

int ThreadCount() { return EntriesIn("/proc/self/task"); }

int OpenDescriptorCount() { return EntriesIn("/proc/self/fd") - 1; }  // less the listing's own

int DescriptorsOnDeviceOf(int fd) {
  struct stat reference;
  if (fstat(fd, &reference) < 0) return -1;
  int count = 0;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", ec)) {
    struct stat st;
    // stat follows the link to what the descriptor has open. st_rdev has a meaning for device
    // nodes only, hence the S_ISCHR check. `fd` counts itself when it is a character device.
    if (stat(entry.path().c_str(), &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == reference.st_rdev) ++count;
  }
  return count;
}

long OtherThreadsSwitches() {
  const std::string self = std::to_string(gettid());
  long total = 0;
  std::error_code ec;
  for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task", ec)) {
    if (task.path().filename() == self) continue;
    total += StatusFigure(task.path() / "status", "voluntary_ctxt_switches") +
             StatusFigure(task.path() / "status", "nonvoluntary_ctxt_switches");
  }
  return total;
}

std::map<long, ThreadSwitches> VoluntarySwitchesByThread() {
  std::map<long, ThreadSwitches> threads;
  std::error_code ec;
  for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task", ec)) {
    // A thread that ends during the listing may stay in the map with an empty name and 0 switches.
    ThreadSwitches& thread = threads[std::strtol(task.path().filename().c_str(), nullptr, 10)];
    std::getline(std::ifstream(task.path() / "comm"), thread.name);
    thread.voluntary = StatusFigure(task.path() / "status", "voluntary_ctxt_switches");
  }
  return threads;
}

}  // namespace lunesk

#pragma once
// Built for the machine running Wine: bench_receive.exe started under Wine
// in a prefix of the benchmark's own whose COM7 leads to a pseudo-terminal,
// the lines it reports read back, and the processes of the prefix found
// through /proc to count their work.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace lunesk {

// A Wine prefix made ready once for all the runs; its server stays up
// between them and is ended with the prefix.
class WinePrefix {
 public:
  WinePrefix();
  ~WinePrefix();
  bool Ready() const { return ready_; }
  const std::string& Path() const { return folder_.Path(); }
  // COM7 leads to `device` from now on.
  bool LinkCom7(const std::string& device) const;
  // The prefix's processes whose name begins with `name` ("wineserver").
  std::vector<pid_t> Processes(const std::string& name) const;

 private:
  ScratchDir folder_{"wine-bench"};
  bool ready_ = false;
};

// The program, started through `wine_run` in `folder` with `args`, its
// standard output read line by line.
class WineProgram {
 public:
  WineProgram(const std::string& wine_run, const std::string& exe, const std::vector<std::string>& args,
              const std::string& folder);
  ~WineProgram();
  // The next line, without its end; nothing when none came in `timeout_ms`
  // or the program ended.
  std::optional<std::string> NextLine(int timeout_ms);
  // Waits for the program to end; its exit code, or -1.
  int Wait();

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string pending_;
};

// CPU seconds of all of `pids` so far.
double CpuSecondsOf(const std::vector<pid_t>& pids);
// Voluntary context switches of every thread of `pid` so far.
long VoluntarySwitchesOf(pid_t pid);
// The "VmHWM" (peak) or another KiB figure of `pid`'s /proc status, or 0.
long StatusKiBOf(pid_t pid, const char* field);
// CLOCK_MONOTONIC_RAW in nanoseconds.
std::int64_t MonotonicRawNs();

}  // namespace lunesk

#pragma once
// Processes the end-to-end test starts: the display server, the program and
// the X tools. Each is killed when its object goes, so nothing outlives a
// failed test.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/wait.h"

namespace lunesk {

class ChildProcess {
 public:
  // Starts `argv` in `directory` (empty: the current one). With
  // `extra_fd` >= 0 that descriptor is passed on as descriptor 3.
  ChildProcess(const std::vector<std::string>& argv, const std::string& directory = "", int extra_fd = -1,
               bool capture_output = false);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // The exit code once the process has ended by itself before the
  // deadline; nothing if it is still running or died from a signal.
  std::optional<int> WaitForExit(Deadline deadline);
  bool Running();
  void Kill(int signal);
  // All it wrote to its standard output until it closed it or the deadline.
  std::string ReadOutput(Deadline deadline);

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  bool reaped_ = false;
  int status_ = 0;
};

struct CommandResult {
  bool finished = false;  // ended by itself before the deadline
  int exit_code = -1;
  std::string output;
};

// Runs a command to its end or until `deadline`, whichever comes first.
CommandResult RunCommand(const std::vector<std::string>& argv, Deadline deadline);

}  // namespace lunesk

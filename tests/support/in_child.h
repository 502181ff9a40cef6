#pragma once
// Runs a piece of a test or a measurement in a child process of its own, so
// that its peak memory and its threads are its own, or so that a run that
// hangs cannot take the test with it, and waits for it.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace lunesk {

// `run` returns the child's exit status; the child's wait status is
// returned. With `alarm_seconds`, an alarm ends a run that takes longer
// (the status then says SIGALRM).
inline int ChildStatus(const std::function<int()>& run, unsigned alarm_seconds = 0) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (child == 0) {
    if (alarm_seconds > 0) alarm(alarm_seconds);
    const int result = run();
    std::fflush(stdout);
    std::_Exit(result);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// A failed run is said in one line.
inline void InChild(const std::function<int()>& run) {
  const int status = ChildStatus(run);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("  run failed (status %d)\n", status);
}

}  // namespace lunesk

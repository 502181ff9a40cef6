#pragma once
// Runs one measurement in a child process of its own, so that its peak
// memory and its threads are its own, and waits for it.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace lunesk {

// `run` returns the child's exit status; a failed run is said in one line.
inline void InChild(const std::function<int()>& run) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (child == 0) {
    const int result = run();
    std::fflush(stdout);
    std::_Exit(result);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("  run failed (status %d)\n", status);
}

}  // namespace lunesk

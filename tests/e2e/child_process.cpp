/*
 * Starts a child with posix_spawnp, its standard output led into a pipe on request, and follows it
 * until it is reaped. An exit status can be collected only once, so Running stores it in status_
 * and sets reaped_, which WaitForExit, Kill and the destructor consult before touching the process
 * id. RunCommand joins the steps, and its local ChildProcess kills a command that outlasts the
 * deadline.
 */
#include "tests/e2e/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;  // the C runtime's, so outside our namespace

namespace lunesk {

namespace {

// Rounds down to whole milliseconds and stops at 0, because poll takes a negative timeout as no
// limit.
int MillisecondsUntil(Deadline deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& directory, int extra_fd,
                           bool capture_output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int pipe_fds[2] = {-1, -1};
  if (capture_output) {
    // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 puts on standard
    // output does not inherit the flag.
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  }
  if (extra_fd >= 0) posix_spawn_file_actions_adddup2(&actions, extra_fd, 3);
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());

  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const int error = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (capture_output) {
    // While this process held a write end, ReadOutput would never see the end of the output.
    close(pipe_fds[1]);
    output_ = pipe_fds[0];
  }
  if (error != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + argv[0]);
  }
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
  if (output_ >= 0) close(output_);
}

bool ChildProcess::Running() {
  if (reaped_) return false;
  const pid_t done = waitpid(pid_, &status_, WNOHANG);
  if (done == pid_) reaped_ = true;
  return !reaped_;
}

std::optional<int> ChildProcess::WaitForExit(Deadline deadline) {
  // waitpid has no timeout; a process descriptor becomes readable at the exit.
  const int pidfd = reaped_ ? -1 : static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  Eventually([this] { return !Running(); }, deadline,
             [&] {
               // With no descriptor, because the child was already reaped or the call failed, the
               // wait checks again after short pauses.
               if (pidfd < 0) return PauseBriefly();
               pollfd pfd{pidfd, POLLIN, 0};
               poll(&pfd, 1, MillisecondsUntil(deadline));
             });
  if (pidfd >= 0) close(pidfd);
  if (!reaped_) return std::nullopt;
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  return std::nullopt;
}

void ChildProcess::Kill(int signal) {
  // Once the child is reaped, its id may belong to another process.
  if (!reaped_) kill(pid_, signal);
}

std::string ChildProcess::ReadOutput(Deadline deadline) {
  std::string output;
  char buffer[4096];
  pollfd pfd{output_, POLLIN, 0};
  while (output_ >= 0 && poll(&pfd, 1, MillisecondsUntil(deadline)) > 0) {
    const ssize_t n = read(output_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    output.append(buffer, static_cast<size_t>(n));
  }
  return output;
}

CommandResult RunCommand(const std::vector<std::string>& argv, Deadline deadline) {
  ChildProcess child(argv, "", -1, true);
  CommandResult result;
  // Output is drained before the wait: a child blocked on a full pipe would never exit. Both steps
  // share one deadline.
  result.output = child.ReadOutput(deadline);
  const std::optional<int> code = child.WaitForExit(deadline);
  result.finished = code.has_value();
  result.exit_code = code.value_or(-1);
  return result;
}

}  // namespace lunesk

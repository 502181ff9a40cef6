#pragma once
// Runs part of a test in a child process as an ordinary user. Root passes
// every permission check, so when the tests run as root (as in CI) the child
// becomes "nobody"; otherwise it stays the user running the tests.
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace lunesk {

struct UserIds {
  uid_t uid;
  gid_t gid;
};

inline bool RunningAsRoot() { return ::geteuid() == 0; }

inline UserIds OrdinaryUser() {
  if (!RunningAsRoot()) return {::geteuid(), ::getegid()};
  const passwd* nobody = ::getpwnam("nobody");
  return nobody ? UserIds{nobody->pw_uid, nobody->pw_gid} : UserIds{65534, 65534};
}

// How a child ended: `code` is valid when `exited`; otherwise `what` says
// what stopped it.
struct ChildOutcome {
  bool exited = false;
  int code = -1;
  std::string what;
};

inline constexpr int kCouldNotBecomeUser = 125;
inline constexpr int kJobThrew = 126;

// The address space this process has mapped, from /proc/self/statm.
inline rlim_t MappedBytes() {
  unsigned long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// Runs `job` in a forked child as OrdinaryUser() with umask 022; its result
// (0 to 124) comes back as the exit code. The child is killed after ten
// seconds and may not map more than 512 MiB more, so a job that blocks or reads
// without end fails the test instead of stopping the suite.
inline ChildOutcome RunAsOrdinaryUser(const std::function<int()>& job) {
  const UserIds user = OrdinaryUser();
  pid_t child = ::fork();
  if (child < 0) return {false, -1, "fork failed"};
  if (child == 0) {
    ::alarm(10);
    // Counted from what is mapped already: a sanitizer's shadow memory
    // alone is far more than the bound.
    const rlim_t bound = MappedBytes() + (rlim_t{512} << 20);
    rlimit memory{bound, bound};
    ::setrlimit(RLIMIT_AS, &memory);
    ::umask(022);
    if (RunningAsRoot() && (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)) {
      ::_exit(kCouldNotBecomeUser);
    }
    // Nothing may leave the child but its exit: an escaping exception would
    // go on running the rest of the tests in it.
    try {
      ::_exit(job());
    } catch (...) {
      ::_exit(kJobThrew);
    }
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return {false, -1, "waitpid failed"};
  }
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return {false, -1, signal == SIGALRM ? "did not finish within ten seconds" : ::strsignal(signal)};
  }
  if (WEXITSTATUS(status) == kCouldNotBecomeUser) {
    return {false, -1, "could not become an ordinary user"};
  }
  if (WEXITSTATUS(status) == kJobThrew) return {false, -1, "threw an exception"};
  return {true, WEXITSTATUS(status), ""};
}

// For a stretch of a test that must stay in this process (a window's): the
// ordinary user's permissions while it lives, the old ones after. Only the
// effective ids change, so root can take them back.
class ActingAsOrdinaryUser {
 public:
  ActingAsOrdinaryUser() {
    if (!RunningAsRoot()) return;
    const UserIds user = OrdinaryUser();
    groups_.resize(static_cast<std::size_t>(::getgroups(0, nullptr)));
    ::getgroups(static_cast<int>(groups_.size()), groups_.data());
    switched_ = true;
    ok_ = ::setgroups(1, &user.gid) == 0 && ::setegid(user.gid) == 0 && ::seteuid(user.uid) == 0;
  }
  ~ActingAsOrdinaryUser() {
    if (!switched_) return;
    if (::seteuid(0) != 0 || ::setegid(gid_) != 0 || ::setgroups(groups_.size(), groups_.data()) != 0) {
      std::abort();  // the rest of the tests would run with the wrong rights
    }
  }
  ActingAsOrdinaryUser(const ActingAsOrdinaryUser&) = delete;
  ActingAsOrdinaryUser& operator=(const ActingAsOrdinaryUser&) = delete;

  bool ok() const { return ok_; }

 private:
  bool switched_ = false;
  bool ok_ = true;
  gid_t gid_ = ::getegid();
  std::vector<gid_t> groups_;
};

// Gives a file or folder made by the tests to the ordinary user.
inline void GiveToOrdinaryUser(const std::string& path) {
  if (RunningAsRoot()) ::lchown(path.c_str(), OrdinaryUser().uid, OrdinaryUser().gid);
}

}  // namespace lunesk

#pragma once
// Another program that holds a device: a forked child that opens it (and
// flocks it, if asked), or only lives, as a program whose lock file names
// it does, until the object goes. Like another program, it keeps none of
// the test's descriptors: a test's far end of a pseudo-terminal would make
// it that line's far end rather than a rival.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace lunesk {

class HoldingChild {
 public:
  enum Hold { OnlyLives, Opens, OpensAndLocks };

  HoldingChild(const std::string& device, Hold hold) {
    int ready[2], release[2];
    if (pipe(ready) < 0 || pipe(release) < 0) throw std::runtime_error("pipe failed");
    const char* path = device.c_str();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      KeepOnly(ready[1], release[0]);
      const int fd = hold == OnlyLives ? 0 : open(path, O_RDWR | O_NOCTTY);
      if (fd < 0 || (hold == OpensAndLocks && flock(fd, LOCK_EX | LOCK_NB) < 0)) _exit(1);
      char byte = 1;
      (void)!write(ready[1], &byte, 1);
      (void)!read(release[0], &byte, 1);
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char byte = 0;
    (void)!read(ready[0], &byte, 1);
    close(ready[0]);
    if (byte != 1) {
      Stop();
      throw std::runtime_error("the child could not take " + device);
    }
  }
  ~HoldingChild() { Stop(); }
  HoldingChild(const HoldingChild&) = delete;
  HoldingChild& operator=(const HoldingChild&) = delete;

  int Pid() const { return pid_; }

  // Lets go and waits until the child is gone.
  void Stop() {
    if (release_ < 0) return;
    close(release_);
    release_ = -1;
    waitpid(pid_, nullptr, 0);
  }

 private:
  // Closes every descriptor but the standard three and `a` and `b`; only
  // system calls, as the child of a process with threads may make.
  static void KeepOnly(int a, int b) {
    if (a > b) std::swap(a, b);
    close_range(3, static_cast<unsigned>(a) - 1, 0);
    close_range(static_cast<unsigned>(a) + 1, static_cast<unsigned>(b) - 1, 0);
    close_range(static_cast<unsigned>(b) + 1, ~0U, 0);
  }

  pid_t pid_ = -1;
  int release_ = -1;
};

}  // namespace lunesk

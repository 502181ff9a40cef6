#pragma once
// Another program that holds a device: a forked child that opens it (and
// flocks it, if asked), or only lives, as a program whose lock file names
// it does, until the object goes.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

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
      close(ready[0]);
      close(release[1]);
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
  pid_t pid_ = -1;
  int release_ = -1;
};

}  // namespace lunesk

// What the machine shows around a port, read from scratch /dev, /sys and
// /proc trees and, for holders, from the real /proc with a child process
// holding a pseudo-terminal.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/serial/port_surroundings.h"
#include "tests/support/pty_port.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// A folder standing in for /, removed with the object.
class ScratchRoot {
 public:
  const std::string& Path() const { return folder_.Path(); }
  void File(const std::string& name, const std::string& content = "") const {
    fs::create_directories(fs::path(Path() + name).parent_path());
    std::ofstream(Path() + name) << content;
  }
  void Link(const std::string& name, const std::string& target) const {
    fs::create_directories(fs::path(Path() + name).parent_path());
    fs::create_symlink(target, Path() + name);
  }

 private:
  ScratchDir folder_{"root"};
};

TEST(PortSurroundings, ListsTheSerialDevicesPresentBestFirst) {
  ScratchRoot root;
  for (const char* name :
       {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "ttyS1", "ttyS2", "ttyS3", "tty0", "ttyUSB", "ttyprintk", "null"})
    root.File(std::string("/dev/") + name);
  root.Link("/dev/serial/by-id/usb-Prolific-if00-port0", "../../ttyUSB10");
  root.Link("/dev/serial/by-id/usb-FTDI_A50285BI-if00-port0", "../../ttyUSB2");
  // ttyS0 and ttyS2 have UARTs; ttyS1 is a placeholder (type 0); ttyS3 has
  // a type but no device behind it.
  for (const char* tty : {"ttyS0", "ttyS1", "ttyS2", "ttyS3"}) {
    const std::string folder = std::string("/sys/class/tty/") + tty;
    root.File(folder + "/type", std::string(tty) == "ttyS1" ? "0\n" : "4\n");
    if (std::string(tty) != "ttyS3") root.File(folder + "/device/uevent");
  }
  const std::vector<std::string> expected = {
      "/dev/serial/by-id/usb-FTDI_A50285BI-if00-port0",
      "/dev/serial/by-id/usb-Prolific-if00-port0",
      "/dev/ttyUSB2",
      "/dev/ttyUSB10",
      "/dev/ttyACM0",
      "/dev/ttyS0",
      "/dev/ttyS2",
  };
  EXPECT_EQ(SystemSurroundings(root.Path()).SerialDevices(), expected);
  EXPECT_TRUE(SystemSurroundings(root.Path() + "/nowhere").SerialDevices().empty());
}

std::string LockKeyOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  char key[64];
  std::snprintf(key, sizeof key, "%02x:%02x:%lu", major(st.st_dev), minor(st.st_dev),
                static_cast<unsigned long>(st.st_ino));
  return key;
}

TEST(PortSurroundings, HoldersComeFromLocksElseFromOpenDescriptors) {
  ScratchRoot root;
  root.File("/dev/ttyUSB0");
  root.File("/dev/ttyUSB1");
  const std::string key = LockKeyOf(root.Path() + "/dev/ttyUSB0");
  root.File("/proc/locks",
            "1: POSIX  ADVISORY  WRITE 77 00:05:123 0 EOF\n"
            "2: FLOCK  ADVISORY  WRITE 4242 " +
                key +
                " 0 EOF\n"
                "2: -> FLOCK  ADVISORY  WRITE 4300 " +
                key + " 0 EOF\n");
  root.File("/proc/4242/comm", "minicom\n");
  // Open descriptors: 500 on both, 501 on the other device only, 502 hides its name.
  root.Link("/proc/500/fd/0", "/dev/pts/1");
  root.Link("/proc/500/fd/3", "/dev/ttyUSB1");
  root.File("/proc/500/comm", "screen\n");
  root.Link("/proc/501/fd/4", "/dev/ttyUSB0");
  root.File("/proc/501/comm", "picocom\n");
  root.Link("/proc/502/fd/5", "/dev/ttyUSB1");
  root.File("/proc/self/comm", "not a process\n");
  const SystemSurroundings around(root.Path());

  const std::vector<PortHolder> locked = around.Holders("/dev/ttyUSB0");
  ASSERT_EQ(locked.size(), 1u);
  EXPECT_EQ(locked[0].pid, 4242);
  EXPECT_EQ(locked[0].program, "minicom");

  const std::vector<PortHolder> open = around.Holders("/dev/ttyUSB1");
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[0].pid, 500);
  EXPECT_EQ(open[0].program, "screen");
  EXPECT_EQ(open[1].pid, 502);
  EXPECT_EQ(open[1].program, "");

  EXPECT_TRUE(around.Holders("/dev/ttyACM0").empty());
}

// A child that takes the device and waits until its pipe closes.
class HoldingChild {
 public:
  HoldingChild(const std::string& device, bool lock) {
    int ready[2], release[2];
    if (pipe(ready) < 0 || pipe(release) < 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
      const int fd = open(device.c_str(), O_RDWR | O_NOCTTY);
      if (fd < 0 || (lock && flock(fd, LOCK_EX | LOCK_NB) < 0)) _exit(1);
      char byte = 1;
      (void)!write(ready[1], &byte, 1);
      close(release[1]);
      (void)!read(release[0], &byte, 1);
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char byte = 0;
    (void)!read(ready[0], &byte, 1);
    close(ready[0]);
    EXPECT_EQ(byte, 1) << "the child could not take " << device;
  }
  ~HoldingChild() {
    close(release_);
    waitpid(pid_, nullptr, 0);
  }
  int Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
};

std::string OwnProgramName() {
  std::string name;
  std::getline(std::ifstream("/proc/self/comm"), name);
  return name;
}

TEST(PortSurroundings, FindsTheRealProcessHoldingAPseudoTerminal) {
  for (bool lock : {true, false}) {
    SCOPED_TRACE(lock ? "locked" : "only open");
    PtyPort pty;
    HoldingChild child(pty.SlavePath(), lock);
    const std::vector<PortHolder> holders = SystemSurroundings().Holders(pty.SlavePath());
    // This process keeps the slave open too, but its own descriptors are
    // never reported as another program's.
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0].pid, child.Pid());
    EXPECT_EQ(holders[0].program, OwnProgramName());  // a forked child keeps the name
  }
}

TEST(PortSurroundings, AccessNamesTheDeviceGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file another group takes root";
  ScratchRoot root;
  root.File("/dev/ttyUSB0");
  const std::string device = root.Path() + "/dev/ttyUSB0";
  const group* dialout = getgrnam("dialout");
  const gid_t gid = dialout ? dialout->gr_gid : 20;
  ASSERT_EQ(chown(device.c_str(), 0, gid), 0);
  ASSERT_EQ(chmod(device.c_str(), 0660), 0);
  const SystemSurroundings around(root.Path());
  std::optional<DeviceAccess> access = around.Access("/dev/ttyUSB0");
  ASSERT_TRUE(access.has_value());
  EXPECT_EQ(access->group, dialout ? std::string("dialout") : "20");
  EXPECT_FALSE(access->root_group);
  EXPECT_TRUE(access->group_may_use);
  EXPECT_FALSE(access->user.empty());

  ASSERT_EQ(chmod(device.c_str(), 0600), 0);
  EXPECT_FALSE(around.Access("/dev/ttyUSB0")->group_may_use);
  ASSERT_EQ(chown(device.c_str(), 0, 0), 0);
  EXPECT_TRUE(around.Access("/dev/ttyUSB0")->root_group);
  EXPECT_FALSE(around.Access("/dev/ttyUSB9").has_value());
}

}  // namespace

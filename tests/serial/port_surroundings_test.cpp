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
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/serial/port_surroundings.h"
#include "platform/serial/posix/port_holders.h"
#include "tests/support/holding_child.h"
#include "tests/support/in_child.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/pty_port.h"
#include "tests/support/scratch_root.h"

namespace lunesk {

namespace {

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
  // Open descriptors: 500 on both, 501 on the other device only, 502 hides
  // its name, 503 has it by the name its stable link leads to.
  root.Link("/dev/serial/by-id/usb-FTDI-if00-port0", "../../ttyUSB1");
  root.Link("/proc/503/fd/7", "/dev/ttyUSB1");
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

  for (const char* name : {"/dev/ttyUSB1", "/dev/serial/by-id/usb-FTDI-if00-port0"}) {
    SCOPED_TRACE(name);
    const std::vector<PortHolder> open = around.Holders(name);
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[0].pid, 500);
    EXPECT_EQ(open[0].program, "screen");
    EXPECT_EQ(open[1].pid, 502);
    EXPECT_EQ(open[1].program, "");
    EXPECT_EQ(open[2].pid, 503);
  }

  EXPECT_TRUE(around.Holders("/dev/ttyACM0").empty());
}

std::string OwnProgramName() {
  std::string name;
  std::getline(std::ifstream("/proc/self/comm"), name);
  return name;
}

TEST(PortSurroundings, FindsTheRealProcessHoldingAPseudoTerminal) {
  for (bool lock : {true, false}) {
    SCOPED_TRACE(lock ? "locked" : "only open");
    PtyPort pty;
    HoldingChild child(pty.SlavePath(), lock ? HoldingChild::OpensAndLocks : HoldingChild::Opens);
    const std::vector<PortHolder> holders = SystemSurroundings().Holders(pty.SlavePath());
    // This process keeps the slave open too, but its own descriptors are
    // never reported as another program's.
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0].pid, child.Pid());
    EXPECT_EQ(holders[0].program, OwnProgramName());  // a forked child keeps the name
  }
}

struct LockFileCase {
  const char* name;
  std::string file;     // in the root, as seen from /
  std::string content;  // what the holding program wrote
  const char* device;   // the device asked about
  std::vector<int> pids;
  std::string opened = "";  // what process 5200 has open besides its terminal
};

std::string BinaryPid(int pid) { return std::string(reinterpret_cast<const char*>(&pid), sizeof pid); }

// /proc/<pid>/stat of a process with the kernel's flags `flags`.
std::string Stat(int pid, const std::string& name, unsigned long flags) {
  return std::to_string(pid) + " (" + name + ") S 2 0 0 0 -1 " + std::to_string(flags) +
         " 0 0 0 0 0 0 0 0 20 0 1 0 38 0 0\n";
}

constexpr unsigned long kUserProcess = 0x00400100;
constexpr unsigned long kKernelThread = 0x04208060;  // PF_KTHREAD among them

// A lock file counts for a process that could hold the device: a live one
// whose descriptors cannot be seen (another user's: trusted), or one seen
// to have the device open. Not one seen without it (its pid was reused, or
// the lock was left behind), not init, not a kernel thread.
TEST(PortSurroundings, ALockFileNamesItsHolderWhileThatCouldHoldTheDevice) {
  const std::string self = std::to_string(getpid());
  const LockFileCase cases[] = {
      {"ten digits, as most programs write", "/run/lock/LCK..ttyUSB0", "      4242\n", "/dev/ttyUSB0", {4242}},
      {"asked by the stable name", "/run/lock/LCK..ttyUSB0", "4242\n", "/dev/serial/by-id/usb-FTDI-if00-port0", {4242}},
      {"the binary number of older programs", "/var/lock/LCK..ttyUSB0", BinaryPid(4300), "/dev/ttyUSB0", {4300}},
      {"a pseudo-terminal's lock", "/var/lock/LCK..pts_7", "      4300\n", "/dev/pts/7", {4300}},
      {"the holder died: stale", "/run/lock/LCK..ttyUSB0", "     99999\n", "/dev/ttyUSB0", {}},
      {"nothing readable in it", "/run/lock/LCK..ttyUSB0", "busy\n", "/dev/ttyUSB0", {}},
      {"another device's lock", "/run/lock/LCK..ttyUSB1", "      4242\n", "/dev/ttyUSB0", {}},
      {"this program's own", "/run/lock/LCK..ttyUSB0", self + "\n", "/dev/ttyUSB0", {}},
      {"init, pid 1", "/run/lock/LCK..ttyUSB0", "         1\n", "/dev/ttyUSB0", {}},
      {"a kernel thread", "/run/lock/LCK..ttyUSB0", "        42\n", "/dev/ttyUSB0", {}},
      {"a program whose name looks like a kernel thread's fields",
       "/run/lock/LCK..ttyUSB0",
       "      4400\n",
       "/dev/ttyUSB0",
       {4400}},
      {"a program seen without the device: its pid was reused",
       "/run/lock/LCK..ttyUSB0",
       "      5200\n",
       "/dev/ttyUSB0",
       {}},
      {"a program seen with the device open",
       "/run/lock/LCK..ttyUSB0",
       "      5200\n",
       "/dev/ttyUSB0",
       {5200},
       "/dev/ttyUSB0"},
      {"a program seen with the device open, asked by the stable name",
       "/run/lock/LCK..ttyUSB0",
       "      5200\n",
       "/dev/serial/by-id/usb-FTDI-if00-port0",
       {5200},
       "/dev/ttyUSB0"},
  };
  for (const LockFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchRoot root;
    root.File("/dev/ttyUSB0");
    root.File("/dev/ttyUSB1");
    root.File("/dev/pts/7");
    root.Link("/dev/serial/by-id/usb-FTDI-if00-port0", "../../ttyUSB0");
    root.File("/proc/1/comm", "process_api\n");
    root.File("/proc/42/comm", "kworker/R-kblockd\n");
    root.File("/proc/42/stat", Stat(42, "kworker/R-kblockd", kKernelThread));
    root.File("/proc/4242/comm", "minicom\n");
    root.File("/proc/4242/stat", Stat(4242, "minicom", kUserProcess));
    root.File("/proc/4300/comm", "cu\n");
    // Any program may name itself so: "x) S 2 0 0 0 -1 <flags>".
    const std::string lure = "x) S 2 0 0 0 -1 " + std::to_string(kKernelThread);
    root.File("/proc/4400/comm", lure + "\n");
    root.File("/proc/4400/stat", Stat(4400, lure, kUserProcess));
    root.File("/proc/5200/comm", "minicom\n");
    root.Link("/proc/5200/fd/0", "/dev/pts/1");
    if (!c.opened.empty()) root.Link("/proc/5200/fd/3", c.opened);
    root.File("/proc/" + self + "/comm", "lunesk\n");
    root.File(c.file, c.content);
    std::vector<int> pids;
    for (const PortHolder& h : SystemSurroundings(root.Path()).Holders(c.device)) pids.push_back(h.pid);
    EXPECT_EQ(pids, c.pids);
  }
}

// A pseudo-terminal's far end (socat, or any program that made the pair)
// keeps the device end open too: it is the cable, not another program
// holding the port. It is known by the master it holds, whose fdinfo names
// the device's index.
TEST(PortSurroundings, ThePseudoTerminalsFarEndHoldsNothingAgainstIt) {
  ScratchRoot root;
  root.File("/dev/pts/7");
  root.File("/dev/pts/8");
  root.Link("/tmp/lunesk-port", "../dev/pts/7");
  const auto master = [&](int pid, int fd, const char* path, const char* index) {
    root.Link("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), path);
    if (index)
      root.File("/proc/" + std::to_string(pid) + "/fdinfo/" + std::to_string(fd),
                std::string("pos:\t0\nflags:\t0100002\nmnt_id:\t24\nino:\t2\ntty-index:\t") + index + "\n");
  };
  master(600, 5, "/dev/ptmx", "7");  // socat: both ends of both pairs
  root.Link("/proc/600/fd/6", "/dev/pts/7");
  master(600, 7, "/dev/ptmx", "8");
  root.Link("/proc/600/fd/8", "/dev/pts/8");
  master(601, 9, "/dev/pts/ptmx", "7");  // the master as a container shows it
  root.Link("/proc/601/fd/4", "/dev/pts/7");
  master(602, 3, "/dev/ptmx", "8");  // another pair's far end
  root.Link("/proc/602/fd/4", "/dev/pts/7");
  root.Link("/proc/603/fd/0", "/dev/pts/7");  // a shell on the device
  master(604, 3, "/dev/ptmx", "7");           // the far end alone
  master(605, 3, "/dev/ptmx", nullptr);       // a master whose index is hidden
  root.Link("/proc/605/fd/4", "/dev/pts/7");
  for (const char* name : {"/dev/pts/7", "/tmp/lunesk-port"}) {
    SCOPED_TRACE(name);
    std::vector<int> pids;
    for (const PortHolder& h : FindOtherHolders(root.Path(), name)) pids.push_back(h.pid);
    EXPECT_EQ(pids, (std::vector<int>{602, 603, 605}));
  }
  std::vector<int> pids;
  for (const PortHolder& h : FindOtherHolders(root.Path(), "/dev/pts/8")) pids.push_back(h.pid);
  EXPECT_TRUE(pids.empty()) << pids.size() << " holders";
}

// The same with real processes: a child that keeps this test's master and
// slave is the line's far end; one that opened only the slave holds it.
TEST(PortSurroundings, ARealProcessHoldingTheMasterIsTheFarEnd) {
  PtyPort pty;
  int release[2];
  ASSERT_EQ(pipe(release), 0);
  const pid_t far_end = fork();
  ASSERT_GE(far_end, 0);
  if (far_end == 0) {
    close(release[1]);
    char byte;
    (void)!read(release[0], &byte, 1);
    _exit(0);
  }
  close(release[0]);
  EXPECT_TRUE(SystemSurroundings().Holders(pty.SlavePath()).empty());
  {
    HoldingChild rival(pty.SlavePath(), HoldingChild::Opens);
    const std::vector<PortHolder> holders = SystemSurroundings().Holders(pty.SlavePath());
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0].pid, rival.Pid());
  }
  close(release[1]);
  waitpid(far_end, nullptr, 0);
}

// Anyone may put anything in /run/lock under a lock file's name. A FIFO, a
// link to a terminal or to a pipe is no lock, and looking at it must not
// wait: the scan runs in a child that an alarm would end.
TEST(PortSurroundings, ALockFileThatIsNoFileDoesNotStopTheScan) {
  PtyPort pty;
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const std::string pipe_path = "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(pipe_ends[0]);
  for (const char* kind : {"a FIFO", "a link to a terminal", "a link to a pipe"}) {
    SCOPED_TRACE(kind);
    ScratchRoot root;
    root.File("/dev/ttyUSB0");
    root.File("/proc/locks");
    const std::string lock = "/run/lock/LCK..ttyUSB0";
    if (std::string(kind) == "a FIFO") {
      root.File("/run/lock/.keep");
      ASSERT_EQ(mkfifo((root.Path() + lock).c_str(), 0666), 0);
    } else {
      root.Link(lock, std::string(kind) == "a link to a pipe" ? pipe_path : pty.SlavePath());
    }
    const int status = ChildStatus(
        [&] {
          const bool none = FindOtherHolders(root.Path(), "/dev/ttyUSB0").empty() &&
                            SystemSurroundings(root.Path()).Holders("/dev/ttyUSB0").empty();
          return none ? 0 : 1;
        },
        10);
    if (WIFSIGNALED(status))
      ADD_FAILURE() << "the scan was still waiting after 10 s, ended by: " << strsignal(WTERMSIG(status));
    else
      EXPECT_EQ(WEXITSTATUS(status), 0) << "a holder was named";
  }
  close(pipe_ends[0]);
  close(pipe_ends[1]);
}

// A device node is the same device under any name: a descriptor on one
// counts against the other.
TEST(PortSurroundings, ADescriptorOnTheSameDeviceUnderAnotherNameCounts) {
  PtyPort pty;
  struct stat st;
  ASSERT_EQ(stat(pty.SlavePath().c_str(), &st), 0);
  ScratchRoot root;
  root.File("/dev/.keep");
  if (mknod((root.Path() + "/dev/lunesk-clone").c_str(), S_IFCHR | 0600, st.st_rdev) != 0)
    GTEST_SKIP() << "making a device node takes root";
  root.Link("/proc/700/fd/3", pty.SlavePath());
  root.Link("/proc/701/fd/3", "/dev/null");
  std::vector<int> pids;
  for (const PortHolder& h : FindOtherHolders(root.Path(), "/dev/lunesk-clone")) pids.push_back(h.pid);
  EXPECT_EQ(pids, std::vector<int>{700});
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
  EXPECT_TRUE(access->may_open);

  // Whether the device is open to a user outside its group, as that user.
  ASSERT_EQ(chmod(root.Path().c_str(), 0755), 0);
  ASSERT_EQ(chmod((root.Path() + "/dev").c_str(), 0755), 0);
  for (mode_t mode : {0660, 0666}) {
    ASSERT_EQ(chmod(device.c_str(), mode), 0);
    ActingAsOrdinaryUser user;
    ASSERT_TRUE(user.ok());
    EXPECT_EQ(around.Access("/dev/ttyUSB0")->may_open, mode == 0666) << std::oct << mode;
    EXPECT_FALSE(around.Access("/dev/ttyUSB0")->in_this_login);
  }

  ASSERT_EQ(chmod(device.c_str(), 0600), 0);
  EXPECT_FALSE(around.Access("/dev/ttyUSB0")->group_may_use);
  ASSERT_EQ(chown(device.c_str(), 0, 0), 0);
  EXPECT_TRUE(around.Access("/dev/ttyUSB0")->root_group);
  EXPECT_FALSE(around.Access("/dev/ttyUSB9").has_value());
}

}  // namespace

}  // namespace lunesk

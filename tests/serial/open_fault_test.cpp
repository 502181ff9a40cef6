// What the component's errors carry besides their message when an open
// fails: the kind of failure, errno, the port, its device and the refused
// setting. The messages themselves stay as they are.
#include <sys/file.h>
#include <sys/ioctl.h>

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <functional>

#include "tests/serial/port_fixture.h"
#include "tests/support/holding_child.h"
#include "tests/support/scratch_root.h"
#include "tests/support/surroundings_at.h"

namespace lunesk {

namespace {

using OpenFaultTest = PortTest;

struct FaultCase {
  const char* name;
  std::function<void(TVaComm&)> setup;
  CommFaultKind kind;
  int code;
  std::string port;
  std::string device;
  std::string refused;
  std::string message;
};

TEST_F(OpenFaultTest, AFailedOpenSaysWhatWentWrong) {
  links.LinkCom(3, "/dev/lunesk-unplugged");
  links.LinkCom(4, "/dev/null");
  links.LinkCom(5, "../../elsewhere/ttyUSB7");  // relative, leading nowhere
  const std::string folder = links.Path() + "/lunesk/ports";
  const std::string pts = pty.SlavePath();
  const std::string dcb = "Error writing dcb (22), Invalid argument";
  const FaultCase cases[] = {
      {"dangling link", [](TVaComm& c) { c.SetPortNum(3); }, CommFaultKind::NoDevice, ENOENT, "COM3",
       "/dev/lunesk-unplugged", "", "Specified device not found (COM3)."},
      {"relative dangling link", [](TVaComm& c) { c.SetPortNum(5); }, CommFaultKind::NoDevice, ENOENT, "COM5",
       folder + "/../../elsewhere/ttyUSB7", "", "Specified device not found (COM5)."},
      {"no port number", [](TVaComm& c) { c.SetPortNum(0); }, CommFaultKind::NoDevice, 0, "COM0", "", "",
       "Specified device not found (COM0)."},
      {"not a terminal", [](TVaComm& c) { c.SetPortNum(4); }, CommFaultKind::LineRefused, ENOTTY, "COM4", "/dev/null",
       "", "Error writing dcb (25), Inappropriate ioctl for device"},
      {"7 data bits on a pseudo-terminal", [](TVaComm& c) { c.SetDatabits(db7); }, CommFaultKind::LineRefused, EINVAL,
       "COM2", pts, "7 data bits", dcb},
      {"4 data bits", [](TVaComm& c) { c.SetDatabits(db4); }, CommFaultKind::LineRefused, EINVAL, "COM2", pts,
       "4 data bits", dcb},
      {"1.5 stop bits with 8 data bits", [](TVaComm& c) { c.SetStopbits(sb15); }, CommFaultKind::LineRefused, EINVAL,
       "COM2", pts, "1.5 stop bits with 8 data bits", dcb},
      {"2 stop bits with 5 data bits",
       [](TVaComm& c) {
         c.SetDatabits(db5);
         c.SetStopbits(sb2);
       },
       CommFaultKind::LineRefused, EINVAL, "COM2", pts, "2 stop bits with 5 data bits", dcb},
      {"speed 0", [](TVaComm& c) { c.SetUserBaudrate(0); }, CommFaultKind::LineRefused, EINVAL, "COM2", pts,
       "a speed of 0 baud", dcb},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    TVaComm port(&gui);
    port.SetPortNum(2);
    c.setup(port);
    try {
      port.Open();
      ADD_FAILURE() << "opened";
    } catch (const EVaCommError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
      EXPECT_EQ(error.Fault().kind, c.kind);
      EXPECT_EQ(error.Fault().code, c.code);
      EXPECT_EQ(error.Fault().port, c.port);
      EXPECT_EQ(error.Fault().device, c.device);
      EXPECT_EQ(error.Fault().refused, c.refused);
    }
    EXPECT_FALSE(port.Active());
  }
}

// The errno of a busy device: a lock is all a privileged user meets, an
// exclusive terminal refuses everyone else at the open.
TEST_F(OpenFaultTest, ADeviceHeldElsewhereIsCannotOpenWithTheBusyErrno) {
  const int holder = open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  ioctl(holder, TIOCEXCL);
  try {
    comm.Open();
    ADD_FAILURE() << "opened";
  } catch (const EVaCommError& error) {
    EXPECT_EQ(error.Fault().kind, CommFaultKind::CannotOpen);
    EXPECT_EQ(error.Fault().code, geteuid() == 0 ? EWOULDBLOCK : EBUSY);
    EXPECT_EQ(error.Fault().port, "COM2");
    EXPECT_EQ(error.Fault().device, pty.SlavePath());
  }
  ioctl(holder, TIOCNXCL);
  close(holder);
  comm.Open();
  EXPECT_TRUE(comm.Active());
}

std::string ProgramName(int pid) {
  std::string name;
  std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), name);
  return name;
}

// This process's descriptors on `device`.
int OwnDescriptorsOn(const std::string& device) {
  int count = 0;
  DIR* fds = opendir("/proc/self/fd");
  char target[PATH_MAX];
  while (const dirent* entry = readdir(fds)) {
    const std::string link = std::string("/proc/self/fd/") + entry->d_name;
    const ssize_t n = readlink(link.c_str(), target, sizeof target);
    if (n > 0 && device == std::string(target, static_cast<size_t>(n))) ++count;
  }
  closedir(fds);
  return count;
}

// A refused open leaves the device as it found it: no descriptor, no lock,
// no exclusive mode.
void ExpectLeftAlone(const PtyPort& pty) {
  EXPECT_EQ(OwnDescriptorsOn(pty.SlavePath()), 1) << "only the test's own";
  int exclusive = 1;
  ASSERT_EQ(ioctl(pty.Slave(), TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 0);
  const int other = open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(other, 0);
  EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0) << "still locked";
  close(other);
}

void ExpectBusy(TVaComm& comm, const std::vector<PortHolder>& holders) {
  try {
    comm.Open();
    ADD_FAILURE() << "opened";
  } catch (const EVaCommError& error) {
    EXPECT_EQ(std::string(error.what()), "Can't open specified device COM2 (Error 16, Device or resource busy)");
    EXPECT_EQ(error.Fault().kind, CommFaultKind::CannotOpen);
    EXPECT_EQ(error.Fault().code, EBUSY);
    ASSERT_EQ(error.Fault().holders.size(), holders.size());
    for (size_t i = 0; i < holders.size(); ++i) {
      EXPECT_EQ(error.Fault().holders[i].pid, holders[i].pid);
      EXPECT_EQ(error.Fault().holders[i].program, holders[i].program);
    }
  }
  EXPECT_FALSE(comm.Active());
}

// A program that opened the device before, without lock or exclusive mode
// (say `cat /dev/ttyUSB0 > log &`), would share the port: the open is
// refused as a busy device's, naming it, until that program lets go.
TEST_F(OpenFaultTest, ADeviceAnotherProgramOpenedFirstIsBusy) {
  HoldingChild cat(pty.SlavePath(), HoldingChild::Opens);
  ExpectBusy(comm, {{cat.Pid(), ProgramName(cat.Pid())}});
  ExpectLeftAlone(pty);
  cat.Stop();
  comm.Open();
  EXPECT_TRUE(comm.Active());
}

// The lock files serial programs leave in /run/lock: the lock of a live
// program that has the device keeps the port, naming it once; a dead one's
// is stale and ignored.
TEST_F(OpenFaultTest, ALockFileOfALiveProgramKeepsThePort) {
  ScratchRoot root;
  root.SeeTheMachine();
  SurroundingsAt seen(root.Path());
  const std::string lock = "/run/lock/LCK.." + pty.SlavePath().substr(5).replace(3, 1, "_");  // LCK..pts_N
  {
    HoldingChild minicom(pty.SlavePath(), HoldingChild::Opens);
    root.File(lock, std::string(10 - std::to_string(minicom.Pid()).size(), ' ') + std::to_string(minicom.Pid()) + "\n");
    ExpectBusy(comm, {{minicom.Pid(), ProgramName(minicom.Pid())}});
    ExpectLeftAlone(pty);
  }
  comm.Open();  // the lock's program is gone
  EXPECT_TRUE(comm.Active());
}

}  // namespace

}  // namespace lunesk

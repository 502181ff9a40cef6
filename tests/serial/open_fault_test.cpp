// What the component's errors carry besides their message when an open
// fails: the kind of failure, errno, the port, its device and the refused
// setting. The messages themselves stay as they are.
#include <sys/file.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <functional>

#include "tests/serial/port_fixture.h"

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

}  // namespace

// The line as the driver runs it after an open, read back from the far
// side's view of the same pseudo-terminal.
#include <termios.h>

#include <functional>

#include "tests/serial/port_fixture.h"
#include "tests/support/process_figures.h"

namespace lunesk {

namespace {

using LineSettingsTest = PortTest;

// The user rate counts only under brUser. The other rows set one that differs from the named rate,
// so a mix-up shows: br56000 with a user rate of 9600 must run 56000.
TEST_F(LineSettingsTest, RunsTheChosenRate) {
  struct Case {
    TVaBaudrate baudrate;
    int userRate;
    int expected;
  };
  const Case cases[] = {
      {brUser, 110, 110},     {brUser, 9600, 9600},     {brUser, 14400, 14400},
      {brUser, 74880, 74880}, {brUser, 115200, 115200}, {brUser, 3000000, 3000000},
      {br56000, 9600, 56000}, {br115200, 300, 115200},  {br128000, 9600, 128000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    comm.SetUserBaudrate(c.userRate);
    comm.SetBaudrate(c.baudrate);
    comm.Open();
    EXPECT_EQ(pty.SlaveLineRate(), c.expected);
    comm.Close();
  }
}

// The bits compared between what was asked and what the driver runs. Both masks are compared
// whole, so a bit set without being asked for fails a check just as a missing one does.
constexpr tcflag_t kFrameBits = CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS;
constexpr tcflag_t kFlowBits = IXON | IXOFF;

// Whether the driver keeps these frame and flow bits when asked directly.
// Pseudo-terminals, for one, force 8 data bits and no parity.
bool DriverKeeps(int fd, tcflag_t cflags, tcflag_t iflags) {
  termios saved, t;
  tcgetattr(fd, &saved);
  t = saved;
  t.c_cflag = (t.c_cflag & ~kFrameBits) | cflags;
  t.c_iflag = (t.c_iflag & ~kFlowBits) | iflags;
  // tcsetattr reports success when it could make any of the changes, so its result proves little;
  // only reading the line back shows what was kept.
  tcsetattr(fd, TCSANOW, &t);
  tcgetattr(fd, &t);
  // The probe's settings are undone before the port opens, so the open starts from the line as it
  // was and can't pass on bits the probe left.
  tcsetattr(fd, TCSANOW, &saved);
  // Asked for CS7 on a pseudo-terminal that forces CS8, the read-back holds CS8, the comparison
  // fails and the caller expects a refusal.
  return (t.c_cflag & kFrameBits) == cflags && (t.c_iflag & kFlowBits) == iflags;
}

// Each frame either runs as chosen or, where the driver would quietly run
// another, the open fails and leaves the device free.
TEST_F(LineSettingsTest, RunsTheChosenFrameOrRefusesWhatTheDriverAlters) {
  struct Case {
    const char* name;
    std::function<void(TVaComm&)> choose;
    tcflag_t cflags;  // within kFrameBits
    tcflag_t iflags;  // within kFlowBits
  };
  const Case cases[] = {
      {"8N1", [](TVaComm&) {}, CS8, 0},
      {"7 data bits", [](TVaComm& c) { c.SetDatabits(db7); }, CS7, 0},
      {"6 data bits", [](TVaComm& c) { c.SetDatabits(db6); }, CS6, 0},
      {"5 data bits", [](TVaComm& c) { c.SetDatabits(db5); }, CS5, 0},
      {"2 stop bits", [](TVaComm& c) { c.SetStopbits(sb2); }, CS8 | CSTOPB, 0},
      {"6 data bits, 2 stop bits",
       [](TVaComm& c) {
         c.SetDatabits(db6);
         c.SetStopbits(sb2);
       },
       CS6 | CSTOPB, 0},
      {"5 data bits, 1.5 stop bits",
       [](TVaComm& c) {
         c.SetDatabits(db5);
         c.SetStopbits(sb15);
       },
       CS5 | CSTOPB, 0},
      {"odd parity", [](TVaComm& c) { c.SetParity(paOdd); }, CS8 | PARENB | PARODD, 0},
      {"even parity", [](TVaComm& c) { c.SetParity(paEven); }, CS8 | PARENB, 0},
      {"mark parity", [](TVaComm& c) { c.SetParity(paMark); }, CS8 | PARENB | PARODD | CMSPAR, 0},
      {"space parity", [](TVaComm& c) { c.SetParity(paSpace); }, CS8 | PARENB | CMSPAR, 0},
      {"CTS flow", [](TVaComm& c) { c.FlowControl().OutCtsFlow = true; }, CS8 | CRTSCTS, 0},
      {"XON/XOFF out", [](TVaComm& c) { c.FlowControl().XonXoffOut = true; }, CS8, IXON},
      {"XON/XOFF in", [](TVaComm& c) { c.FlowControl().XonXoffIn = true; }, CS8, IXOFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new port for each row keeps one row's choices out of the next, as each lambda sets only
    // what differs from the defaults, which the 8N1 row checks untouched.
    TVaComm port(&gui);
    port.SetPortNum(2);
    c.choose(port);
    // The driver is asked first, so the same table holds on drivers that keep a frame and on those
    // that alter it.
    if (!DriverKeeps(pty.Slave(), c.cflags, c.iflags)) {
      EXPECT_EQ(ErrorOf([&] { port.Open(); }), "Error writing dcb (22), Invalid argument");
      EXPECT_FALSE(port.Active());
      // The descriptor still counted is the test's own slave, through which the settings are read.
      EXPECT_EQ(DescriptorsOnDeviceOf(pty.Slave()), 1);
      continue;
    }
    port.Open();
    termios t;
    // Line settings belong to the terminal and not to a descriptor, so the test's slave shows what
    // the port set through its own.
    ASSERT_EQ(tcgetattr(pty.Slave(), &t), 0);
    EXPECT_EQ(t.c_cflag & kFrameBits, c.cflags);
    EXPECT_EQ(t.c_iflag & kFlowBits, c.iflags);
  }
}

TEST_F(LineSettingsTest, LineIsRawWhateverThePreviousUserLeft) {
  termios cooked;
  ASSERT_EQ(tcgetattr(pty.Slave(), &cooked), 0);
  // The line starts as far from raw as it can: translation, echo, signals and flow control on,
  // receiver off. A flag the open fails to touch then shows up below.
  cooked.c_iflag |= ICRNL | INLCR | IGNCR | IXON | IXOFF | IXANY | ISTRIP | PARMRK | INPCK | IGNPAR;
  cooked.c_oflag |= OPOST | ONLCR | OCRNL;
  cooked.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
  cooked.c_cflag |= CRTSCTS | PARENB;
  cooked.c_cflag &= ~(CLOCAL | CREAD);
  ASSERT_EQ(tcsetattr(pty.Slave(), TCSANOW, &cooked), 0);

  comm.Open();

  termios t;
  ASSERT_EQ(tcgetattr(pty.Slave(), &t), 0);
  EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | IXON | IXOFF | IXANY | ISTRIP | PARMRK | INPCK | IGNPAR | BRKINT), 0u);
  EXPECT_EQ(t.c_oflag & (OPOST | ONLCR | OCRNL), 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN), 0u);
  // With CSIZE in the mask, equality with CS8 alone proves 8 data bits, no parity and no hardware
  // flow control at once.
  EXPECT_EQ(t.c_cflag & (CRTSCTS | PARENB | CSIZE), static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
}

TEST_F(LineSettingsTest, ChangesWhileOpenApplyAtOnce) {
  comm.Open();
  comm.SetUserBaudrate(57600);
  // Read with no wait in between, so the setter must have reached the driver by the time it
  // returns.
  EXPECT_EQ(pty.SlaveLineRate(), 57600);
  comm.SetStopbits(sb2);
  termios t;
  ASSERT_EQ(tcgetattr(pty.Slave(), &t), 0);
  EXPECT_EQ(t.c_cflag & (CSIZE | CSTOPB), static_cast<tcflag_t>(CS8 | CSTOPB));
}

TEST_F(LineSettingsTest, RefusedSettingsLeaveThePortClosedAndTheDeviceFree) {
  struct Case {
    const char* name;
    TVaDatabits databits;
    TVaStopbits stopbits;
    int rate;
  };
  const Case cases[] = {
      {"4 data bits", db4, sb1, 9600},
      {"1.5 stop bits with 8 data bits", db8, sb15, 9600},
      {"1.5 stop bits with 6 data bits", db6, sb15, 9600},
      {"2 stop bits with 5 data bits", db5, sb2, 9600},
      {"rate 0", db8, sb1, 0},
      {"negative rate", db8, sb1, -300},
  };
  // Every row sets all three values, so nothing carries over from the row before. The setters take
  // bad values while the port is closed; the refusal comes from Open.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    comm.SetDatabits(c.databits);
    comm.SetStopbits(c.stopbits);
    comm.SetUserBaudrate(c.rate);
    EXPECT_EQ(ErrorOf([&] { comm.Open(); }), "Error writing dcb (22), Invalid argument");
    EXPECT_FALSE(comm.Active());
    EXPECT_EQ(DescriptorsOnDeviceOf(pty.Slave()), 1);  // the test's own
  }
  // Nothing was left locked: good settings open the same device.
  comm.SetDatabits(db8);
  comm.SetStopbits(sb1);
  comm.SetUserBaudrate(9600);
  comm.Open();
  EXPECT_TRUE(comm.Active());
}

// With the port open, the setter itself raises the error that Open raises for the same value on a
// closed port.
TEST_F(LineSettingsTest, RefusedChangeWhileOpenRaises) {
  comm.Open();
  EXPECT_EQ(ErrorOf([&] { comm.SetDatabits(db4); }), "Error writing dcb (22), Invalid argument");
}

}  // namespace

}  // namespace lunesk

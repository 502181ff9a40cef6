// Finding, taking and giving back the device.
#include <chrono>

#include "tests/serial/port_fixture.h"
#include "tests/support/process_figures.h"

namespace lunesk {

namespace {

using OpenCloseTest = PortTest;

// A second component is built beside the fixture's `comm`, because SetUp has already moved `comm`
// to port 2 and it no longer shows the defaults. Nothing is opened here, so writing and reading
// must fail softly: false and an empty text, with no exception.
TEST_F(OpenCloseTest, DefaultsAndClosedPortOperations) {
  TVaComm fresh(&gui);
  EXPECT_EQ(fresh.PortNum(), 1u);
  EXPECT_EQ(fresh.DeviceName(), "COM%d");
  EXPECT_EQ(fresh.Baudrate(), br9600);
  EXPECT_EQ(fresh.UserBaudrate(), 9600);
  EXPECT_EQ(fresh.Databits(), db8);
  EXPECT_EQ(fresh.Stopbits(), sb1);
  EXPECT_EQ(fresh.Parity(), paNone);
  EXPECT_EQ(fresh.Buffers().ReadSize, 4096);
  EXPECT_EQ(fresh.Buffers().WriteSize, 2048);
  EXPECT_EQ(fresh.Buffers().WriteTimeout, 1000);
  EXPECT_FALSE(fresh.Active());
  EXPECT_FALSE(fresh.WriteChar('A'));
  EXPECT_EQ(fresh.ReadText(), "");
  fresh.Close();  // closing a closed port does nothing
  EXPECT_FALSE(fresh.Active());
}

TEST_F(OpenCloseTest, UserBaudrateSelectsUserRateOnlyWhenItChanges) {
  TVaComm fresh(&gui);
  fresh.SetUserBaudrate(9600);  // the value it already has
  EXPECT_EQ(fresh.Baudrate(), br9600);
  // Only a rate that differs from the stored one switches the selector: 9600 over 9600 above left
  // br9600, 14400 over 9600 gives brUser.
  fresh.SetUserBaudrate(14400);
  EXPECT_EQ(fresh.Baudrate(), brUser);
  EXPECT_EQ(fresh.UserBaudrate(), 14400);
}

TEST_F(OpenCloseTest, DevicesThatDoNotExist) {
  // COM3 gets a link whose target is absent, while COM7 below has no link at all; both must end in
  // the same message.
  links.LinkCom(3, links.Path() + "/nowhere");
  links.LinkCom(0, pty.SlavePath());  // a link cannot make COM0 exist
  struct Case {
    std::string deviceName;
    unsigned portNum;
    std::string message;
  };
  // The message shows the name after the number has replaced %d. "COM%dX" with 2 becomes COM2X,
  // which must not be found even though the fixture links COM2.
  const Case cases[] = {
      {"COM%d", 7, "Specified device not found (COM7)."},   {"COM%d", 3, "Specified device not found (COM3)."},
      {"COM%d", 0, "Specified device not found (COM0)."},   {"PORT%d", 2, "Specified device not found (PORT2)."},
      {"COM%dX", 2, "Specified device not found (COM2X)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TVaComm port(&gui);
    port.SetDeviceName(c.deviceName);
    port.SetPortNum(c.portNum);
    EXPECT_EQ(ErrorOf([&] { port.Open(); }), c.message);
    EXPECT_FALSE(port.Active());
  }
}

TEST_F(OpenCloseTest, FindsThePortThroughItsLink) {
  comm.Open();
  EXPECT_TRUE(comm.Active());
  EXPECT_EQ(DescriptorsOnDeviceOf(pty.Slave()), 2);
}

TEST_F(OpenCloseTest, SecondUserOfThePortIsRefused) {
  comm.Open();
  TVaComm second(&gui);
  second.SetPortNum(2);
  const std::string message = ErrorOf([&] { second.Open(); });
  // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
  // error number and its text open.
  EXPECT_EQ(message.rfind("Can't open specified device COM2 (Error ", 0), 0u) << message;
  EXPECT_FALSE(second.Active());
  EXPECT_EQ(DescriptorsOnDeviceOf(pty.Slave()), 2);  // the test's and the first user's

  // The refused component is used again as it is: once the first user closes, the same object must
  // open without being set up anew.
  comm.Close();
  second.Open();
  EXPECT_TRUE(second.Active());
}

TEST_F(OpenCloseTest, RefusedWhileOpen) {
  comm.Open();
  const std::string kRefused = "Can't perform this operation while port is open";
  EXPECT_EQ(ErrorOf([&] { comm.Open(); }), kRefused);
  EXPECT_EQ(ErrorOf([&] { comm.SetPortNum(3); }), kRefused);
  EXPECT_EQ(ErrorOf([&] { comm.SetDeviceName("X%d"); }), kRefused);
  // A refused setter must leave the old value, here the 2 from SetUp.
  EXPECT_EQ(comm.PortNum(), 2u);
  EXPECT_TRUE(comm.Active());
}

TEST_F(OpenCloseTest, CloseReleasesTheDeviceAndPauses) {
  comm.Open();
  const auto start = std::chrono::steady_clock::now();
  comm.Close();
  // Close itself blocks its caller for the pause. Only the lower bound is checked, so a slow
  // machine cannot fail the test.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_FALSE(comm.Active());
  // The one descriptor left is the fixture's own slave; an open port makes it two.
  EXPECT_EQ(DescriptorsOnDeviceOf(pty.Slave()), 1);
  comm.Open();  // and it can be had again
  EXPECT_TRUE(comm.Active());
}

TEST_F(OpenCloseTest, DestroyingTheComponentClosesThePort) {
  {
    // A local component, since `comm` lives as long as the fixture. The end of the block destroys
    // it while still open, with no call to Close.
    TVaComm port(&gui);
    port.SetPortNum(2);
    port.Open();
    EXPECT_EQ(DescriptorsOnDeviceOf(pty.Slave()), 2);
  }
  EXPECT_EQ(DescriptorsOnDeviceOf(pty.Slave()), 1);
}

// Without a GUI thread the port's events could reach no one: the open is
// refused before the device is touched, with the fact for the program to
// word and no words of the component's own.
TEST_F(OpenCloseTest, OpenWithoutGuiThreadIsRefused) {
  TVaComm port;  // none installed in this test program
  port.SetPortNum(2);
  try {
    port.Open();
    // Without this, an open that raised nothing would skip the checks in the handler unnoticed.
    ADD_FAILURE() << "opened";
  } catch (const EVaCommError& error) {
    EXPECT_EQ(error.Fault().kind, CommFaultKind::NoGuiThread);
    EXPECT_EQ(error.Fault().port, "COM2");
    EXPECT_EQ(std::string(error.what()), "");
  }
  EXPECT_FALSE(port.Active());
  EXPECT_EQ(DescriptorsOnDeviceOf(pty.Slave()), 1);
}

TEST_F(OpenCloseTest, EmptyOutputQueueIsRefused) {
  // Buffers() hands out the component's own settings, so this assignment takes effect at the next
  // Open, where the 0 is refused with EINVAL (22).
  comm.Buffers().WriteSize = 0;
  EXPECT_EQ(ErrorOf([&] { comm.Open(); }), "Error initializing buffers (22), Invalid argument");
  EXPECT_FALSE(comm.Active());
}

}  // namespace

}  // namespace lunesk

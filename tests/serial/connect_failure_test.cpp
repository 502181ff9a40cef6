// The cause shown beneath "COM port error!": each kind of failure, with what
// the machine shows around the port given, turns into exactly one text.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "app/connect_failure.h"
#include "platform/serial/device.h"
#include "platform/serial/va_comm_types.h"

namespace lunesk {

namespace {

// The boxes as the window names them.
const BoxNames kBoxes = kWindowBoxNames;

// What a machine shows around a port, fixed by the test; the real look-ups
// are tested over scratch trees in port_surroundings_test.cpp.
struct FixedSurroundings : PortSurroundings {
  std::vector<std::string> devices;
  // Left empty, it stands for devices that cannot be looked at.
  std::optional<DeviceAccess> access;  // of every device not in accessOf
  std::map<std::string, DeviceAccess> accessOf;
  // What a look-up at the time of the cause finds, as opposed to the holders a fault carries with
  // it.
  std::vector<PortHolder> holders;
  // Lies below `home`, so the expected commands can shorten it to ~/.config/lunesk/ports. The
  // cases that replace it are about quoting.
  std::string linkFolder = "/home/ann/.config/lunesk/ports";
  std::string home = "/home/ann";

  std::vector<std::string> SerialDevices() const override { return devices; }
  std::optional<DeviceAccess> Access(const std::string& device) const override {
    // An entry in accessOf wins over the shared `access`, so one case can mix open and closed
    // devices.
    const auto found = accessOf.find(device);
    return found == accessOf.end() ? access : found->second;
  }
  // The device asked about is ignored; a case has one set of holders.
  std::vector<PortHolder> Holders(const std::string&) const override { return holders; }
  std::string LinkFolder() const override { return linkFolder; }
  std::string Home() const override { return home; }
  // As on Linux: COMn without a link is /dev/ttyS<n-1>.
  std::string DefaultDevice(const std::string& port) const override {
    // COM8 gives /dev/ttyS7. A port number of 0 gives no default, which also keeps the unsigned n
    // - 1 from wrapping round.
    const unsigned n = PortNumber(port);
    return n ? "/dev/ttyS" + std::to_string(n - 1) : "";
  }
};

// The base for Open and RootOnly: the group dialout may use the device, and nothing is said of the
// user being in it. Cases change single fields from here.
DeviceAccess Dialout() {
  DeviceAccess a;
  a.user = "ann";
  a.group = "dialout";
  a.group_may_use = true;
  return a;
}

// The user is listed in the group, this login carries it and the open is allowed, so the device is
// listed without a note and can be suggested.
DeviceAccess Open() {
  DeviceAccess a = Dialout();
  a.user_listed = a.in_this_login = a.may_open = true;
  return a;
}

// group_may_use stays true from Dialout, so root_group has to be what turns the advice from
// joining the group to asking the administrator.
DeviceAccess RootOnly() {
  DeviceAccess a = Dialout();
  a.group = "root";
  a.root_group = true;
  return a;
}

// The message is a phrase found in no expected cause, so a cause that fell back on the exception's
// own text would fail its case. The holders stay empty; CannotOpenHeld fills them.
std::shared_ptr<std::exception> Fault(CommFaultKind kind, int code, const char* port, const char* device,
                                      const char* refused = "") {
  return std::make_shared<EVaCommError>("the component's own message",
                                        CommFault{kind, code, port, device, refused, {}});
}

// A code of 0, as the COM0 case passes, means no system error, and the cause then carries no error
// text in brackets.
std::shared_ptr<std::exception> NoDevice(int code, const char* port, const char* device) {
  return Fault(CommFaultKind::NoDevice, code, port, device);
}

// Port and device are fixed, so the expected causes differ by the code and the surroundings alone.
std::shared_ptr<std::exception> CannotOpen(int code) {
  return Fault(CommFaultKind::CannotOpen, code, "COM3", "/dev/ttyUSB0");
}

// Here the holders travel inside the fault, as found by the open itself, and the surroundings need
// not be asked.
std::shared_ptr<std::exception> CannotOpenHeld(std::vector<PortHolder> holders) {
  return std::make_shared<EVaCommError>(
      "the component's own message",
      CommFault{CommFaultKind::CannotOpen, EBUSY, "COM3", "/dev/ttyUSB0", "", std::move(holders)});
}

// An empty `setting` means the driver did not say what it refused; with EIO the cause then speaks
// of "the line settings".
std::shared_ptr<std::exception> Refused(int code, const char* device, const char* setting) {
  return Fault(CommFaultKind::LineRefused, code, "COM2", device, setting);
}

// The typed text goes in twice, quoted within the message and bare as the second argument, so it
// can be had without taking the message apart.
std::shared_ptr<std::exception> BaudText(const char* text) {
  return std::make_shared<EConvertError>("'" + std::string(text) + "' is not a valid integer value", text);
}

// Holds no character the shell would treat specially, so it stands unquoted in the expected
// commands.
const char kById[] = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
// The default linkFolder with the home folder written as ~, which stays outside any quotes so that
// the shell expands it.
const char kLinkHome[] = "~/.config/lunesk/ports";

struct CauseCase {
  const char* name;
  // A pointer to the base class lets component faults, conversion errors and plain runtime errors
  // share one table, each keeping its own type.
  std::shared_ptr<std::exception> error;
  // Prepares the machine for the case; nullptr leaves it bare, with no devices, holders or known
  // access.
  std::function<void(FixedSurroundings&)> around;
  std::string cause;
};

TEST(ConnectFailureCause, EachFailureGivesItsText) {
  // Stops just before the device, so each case adds the device, the folder and the port's name in
  // lower case, such as /com3.
  const std::string link = std::string("mkdir -p ") + kLinkHome + " && ln -sf ";
  // Closes the refusals another setting could cure. The ENOTTY case goes without it, as no setting
  // makes /dev/null a serial device.
  const std::string retry = "\nChoose a setting the device supports, then connect again.";
  const CauseCase cases[] = {
      {"link to an unplugged adapter", NoDevice(ENOENT, "COM3", "/dev/ttyUSB1"),
       [](FixedSurroundings& s) {
         // Both devices are open to the user, so the first one listed, the by-id path, is
         // suggested.
         s.devices = {kById, "/dev/ttyUSB0"};
         s.access = Open();
       },
       "COM3 is /dev/ttyUSB1, which does not exist (No such file or directory).\n"
       "Serial devices here: " +
           std::string(kById) + ", /dev/ttyUSB0. To use " + kById + " as COM3:\n" + link + kById + " " + kLinkHome +
           "/com3"},
      {"no UART behind ttyS, nothing plugged in", NoDevice(EIO, "COM1", "/dev/ttyS0"), nullptr,
       "COM1 is /dev/ttyS0, which has no device behind it (Input/output error).\n"
       "No serial device is present. Once one is connected, link it as COM1, for example:\n" +
           link + "/dev/ttyUSB0 " + kLinkHome + "/com1"},
      {"names and folders that need quoting", NoDevice(ENOENT, "COM8", "/dev/ttyS7"),
       [](FixedSurroundings& s) {
         // The blank and the apostrophe call for quotes in the command, where Bob's turns into
         // 'Bob'\''s', while the list in the sentence before shows the name as it is. The link
         // name /com8 follows outside the quotes.
         s.devices = {"/dev/serial/by-id/usb-Bob's adapter", "/dev/ttyACM0"};
         s.access = Open();
         s.linkFolder = "/srv/my cfg/lunesk/ports";
       },
       "COM8 is /dev/ttyS7, which does not exist (No such file or directory).\n"
       "Serial devices here: /dev/serial/by-id/usb-Bob's adapter, /dev/ttyACM0. To use "
       "/dev/serial/by-id/usb-Bob's adapter as COM8:\n"
       "mkdir -p '/srv/my cfg/lunesk/ports' && ln -sf '/dev/serial/by-id/usb-Bob'\\''s adapter' "
       "'/srv/my cfg/lunesk/ports'/com8"},
      {"a link folder in the home with a blank", NoDevice(ENOENT, "COM2", "/dev/ttyS1"),
       [](FixedSurroundings& s) {
         s.devices = {"/dev/ttyUSB0"};
         s.access = Open();
         // Only the part after ~/ is quoted, because the shell does not expand a tilde within
         // quotes.
         s.linkFolder = "/home/ann/my config/lunesk/ports";
       },
       "COM2 is /dev/ttyS1, which does not exist (No such file or directory).\n"
       "Serial devices here: /dev/ttyUSB0. To use /dev/ttyUSB0 as COM2:\n"
       "mkdir -p ~/'my config/lunesk/ports' && ln -sf /dev/ttyUSB0 ~/'my config/lunesk/ports'/com2"},
      {"devices the user may not open say why; the first open one is suggested",
       NoDevice(ENOENT, "COM3", "/dev/ttyUSB1"),
       [](FixedSurroundings& s) {
         // The first device listed is closed to the user, so the suggestion passes on to
         // /dev/ttyACM0.
         s.devices = {"/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyS0"};
         s.accessOf = {{"/dev/ttyUSB0", Dialout()}, {"/dev/ttyACM0", Open()}, {"/dev/ttyS0", RootOnly()}};
       },
       "COM3 is /dev/ttyUSB1, which does not exist (No such file or directory).\n"
       "Serial devices here: /dev/ttyUSB0 (group dialout), /dev/ttyACM0, /dev/ttyS0 (root only). "
       "To use /dev/ttyACM0 as COM3:\n" +
           link + "/dev/ttyACM0 " + kLinkHome + "/com3"},
      {"no GUI thread to hand the port's events to", Fault(CommFaultKind::NoGuiThread, 0, "COM2", ""), nullptr,
       "COM2 cannot be opened before the program's window runs: what arrives would have nowhere to go."},
      {"the port's own default is no suggestion", NoDevice(ENOENT, "COM1", "/dev/ttyUSB1"),
       [](FixedSurroundings& s) {
         // /dev/ttyS0 is what COM1 means without a link, so linking it would gain nothing and the
         // next open device is suggested.
         s.devices = {"/dev/ttyS0", "/dev/ttyS1"};
         s.access = Open();
       },
       "COM1 is /dev/ttyUSB1, which does not exist (No such file or directory).\n"
       "Serial devices here: /dev/ttyS0 (COM1's default), /dev/ttyS1. To use /dev/ttyS1 as COM1:\n" +
           link + "/dev/ttyS1 " + kLinkHome + "/com1"},
      {"only the port's own default is open to the user", NoDevice(ENOENT, "COM2", "/dev/ttyUSB1"),
       [](FixedSurroundings& s) {
         // The one open device is what COM2 means without a link, so removing the link is enough
         // and the command is rm rather than ln.
         s.devices = {"/dev/ttyUSB0", "/dev/ttyS1"};
         s.accessOf = {{"/dev/ttyUSB0", Dialout()}, {"/dev/ttyS1", Open()}};
       },
       "COM2 is /dev/ttyUSB1, which does not exist (No such file or directory).\n"
       "Serial devices here: /dev/ttyUSB0 (group dialout), /dev/ttyS1 (COM2's default). To use /dev/ttyS1 as COM2, "
       "remove the link:\nrm " +
           std::string(kLinkHome) + "/com2"},
      {"the port's default, root only", NoDevice(ENOENT, "COM1", "/dev/ttyUSB1"),
       [](FixedSurroundings& s) {
         // The default's label takes the place of the "(root only)" note, and since the device is
         // closed to the user, no rm is offered.
         s.devices = {"/dev/ttyS0"};
         s.access = RootOnly();
       },
       "COM1 is /dev/ttyUSB1, which does not exist (No such file or directory).\n"
       "Serial devices here: /dev/ttyS0 (COM1's default). None of them is open to you; ask the administrator for "
       "access."},
      {"none open to the user, a group would open one", NoDevice(ENOENT, "COM3", "/dev/ttyUSB1"),
       [](FixedSurroundings& s) {
         // A group helps with the second device alone, and that decides the advice although the
         // root-only one is listed first.
         s.devices = {"/dev/ttyS0", "/dev/ttyUSB0"};
         s.accessOf = {{"/dev/ttyS0", RootOnly()}, {"/dev/ttyUSB0", Dialout()}};
       },
       "COM3 is /dev/ttyUSB1, which does not exist (No such file or directory).\n"
       "Serial devices here: /dev/ttyS0 (root only), /dev/ttyUSB0 (group dialout). None of them is open to you. "
       "Join the group dialout, then log out and back in:\nsudo usermod -aG dialout ann"},
      {"the group joined, the login older", NoDevice(ENOENT, "COM3", "/dev/ttyUSB1"),
       [](FixedSurroundings& s) {
         s.devices = {"/dev/ttyUSB0"};
         s.access = Dialout();
         // The membership exists but this login began before it, so the cause asks for a new login
         // and gives no usermod command.
         s.access->user_listed = true;
       },
       "COM3 is /dev/ttyUSB1, which does not exist (No such file or directory).\n"
       "Serial devices here: /dev/ttyUSB0 (group dialout). None of them is open to you yet: log out and back in "
       "to get the group dialout."},
      {"root-only devices and one that cannot be looked at", NoDevice(ENOENT, "COM2", "/dev/ttyUSB1"),
       [](FixedSurroundings& s) {
         // The by-id device has no entry and `access` is empty, so nothing is known of it: it is
         // listed without a note, yet not counted as open.
         s.devices = {kById, "/dev/ttyS0", "/dev/ttyS2"};
         s.accessOf = {{"/dev/ttyS0", RootOnly()}, {"/dev/ttyS2", RootOnly()}};
       },
       "COM2 is /dev/ttyUSB1, which does not exist (No such file or directory).\n"
       "Serial devices here: " +
           std::string(kById) +
           ", /dev/ttyS0 (root only), /dev/ttyS2 (root only). None of them is open to you; ask the administrator "
           "for access."},
      {"COM0: no port number", NoDevice(0, "COM0", ""), [](FixedSurroundings& s) { s.devices = {"/dev/ttyACM0"}; },
       "COM0 names no device.\nSerial devices here: /dev/ttyACM0."},
      {"a long list is cut short", NoDevice(ENOENT, "COM5", "/dev/ttyS4"),
       [](FixedSurroundings& s) {
         // Eight devices are two more than the list names: ttyUSB0 to ttyUSB5 appear, then "and 2
         // more".
         for (int n = 0; n < 8; ++n) s.devices.push_back("/dev/ttyUSB" + std::to_string(n));
         s.access = Open();
       },
       "COM5 is /dev/ttyS4, which does not exist (No such file or directory).\n"
       "Serial devices here: /dev/ttyUSB0, /dev/ttyUSB1, /dev/ttyUSB2, /dev/ttyUSB3, /dev/ttyUSB4, "
       "/dev/ttyUSB5 and 2 more. To use /dev/ttyUSB0 as COM5:\n" +
           link + "/dev/ttyUSB0 " + kLinkHome + "/com5"},
      {"not in the device's group", CannotOpen(EACCES), [](FixedSurroundings& s) { s.access = Dialout(); },
       "COM3 is /dev/ttyUSB0, which you may not open (Permission denied).\n"
       "It belongs to the group dialout: add yourself with sudo usermod -aG dialout ann, then log out and "
       "back in (a new group counts from the next login)."},
      {"added to the group, not yet logged in again", CannotOpen(EACCES),
       [](FixedSurroundings& s) {
         s.access = Dialout();
         // The one difference from the case before, and it replaces the usermod command with the
         // advice to log in again.
         s.access->user_listed = true;
       },
       "COM3 is /dev/ttyUSB0, which you may not open (Permission denied).\n"
       "You were added to its group, dialout, after this login began: log out and back in."},
      {"a user name that needs quoting", CannotOpen(EPERM),
       [](FixedSurroundings& s) {
         s.access = Dialout();
         // User names are quoted as paths are. The case also uses EPERM, which has to lead to the
         // same advice as EACCES, with only the system's text differing.
         s.access->user = "ann o'neil";
       },
       "COM3 is /dev/ttyUSB0, which you may not open (Operation not permitted).\n"
       "It belongs to the group dialout: add yourself with sudo usermod -aG dialout 'ann o'\\''neil', then "
       "log out and back in (a new group counts from the next login)."},
      {"a root-group device", CannotOpen(EACCES),
       [](FixedSurroundings& s) {
         s.access = Dialout();
         s.access->group = "root";
         // group_may_use is still true here, so without this flag the advice would be to join the
         // group root.
         s.access->root_group = true;
       },
       "COM3 is /dev/ttyUSB0, which you may not open (Permission denied).\n"
       "It belongs to the group root; ask the administrator for access."},
      {"a group without access", CannotOpen(EACCES),
       [](FixedSurroundings& s) {
         s.access = Dialout();
         // Joining a group that has no access itself would not help, so no usermod command may
         // appear.
         s.access->group_may_use = false;
       },
       "COM3 is /dev/ttyUSB0, which you may not open (Permission denied).\n"
       "Its group, dialout, may not use it either; ask the administrator for access."},
      {"a device that cannot be looked at", CannotOpen(EACCES), nullptr,
       "COM3 is /dev/ttyUSB0, which you may not open (Permission denied)."},
      {"held by programs the system shows", CannotOpen(EBUSY),
       [](FixedSurroundings& s) {
         // The second holder has no name, so its pid stands alone: "minicom (pid 1234), pid 1300".
         s.holders = {{1234, "minicom"}, {1300, ""}};
       },
       "COM3 is /dev/ttyUSB0, which is in use (Device or resource busy).\n"
       "Another program holds it: minicom (pid 1234), pid 1300. Close the port there, then connect again."},
      {"held by programs the open found", CannotOpenHeld({{4321, "cat"}}),
       [](FixedSurroundings& s) {
         // The surroundings name another program than the fault does; the fault's holders win, so
         // minicom must not appear.
         s.holders = {{1234, "minicom"}};
       },
       "COM3 is /dev/ttyUSB0, which is in use (Device or resource busy).\n"
       "Another program holds it: cat (pid 4321). Close the port there, then connect again."},
      {"locked by a program the system hides", CannotOpen(EWOULDBLOCK), nullptr,
       "COM3 is /dev/ttyUSB0, which is in use (Resource temporarily unavailable).\n"
       "Another program holds it. Close the port there, then connect again."},
      {"another open failure", CannotOpen(EMFILE), nullptr,
       "COM3 is /dev/ttyUSB0, which could not be opened (Too many open files)."},
      {"7 data bits on a pseudo-terminal", Refused(EINVAL, "/dev/pts/3", "7 data bits"), nullptr,
       "COM2 is /dev/pts/3, which cannot take 7 data bits (Invalid argument)." + retry},
      {"a speed out of the driver's range", Refused(EINVAL, "/dev/ttyS1", "a speed of 5000000 baud"), nullptr,
       "COM2 is /dev/ttyS1, which cannot take a speed of 5000000 baud (Invalid argument)." + retry},
      {"a setting the driver does not name", Refused(EIO, "/dev/ttyUSB0", ""), nullptr,
       "COM2 is /dev/ttyUSB0, which refused the line settings (Input/output error)." + retry},
      {"not a serial device at all", Refused(ENOTTY, "/dev/null", ""), nullptr,
       "COM2 is /dev/null, which is not a serial device (Inappropriate ioctl for device)."},
      {"any other component error", std::make_shared<EVaCommError>("Error initializing buffers (22), Invalid argument"),
       nullptr, "Error initializing buffers (22), Invalid argument"},
      {"baud text: letters", BaudText("fast"), nullptr,
       "The baud rate \"fast\" is not a number; type digits only, such as 9600."},
      {"baud text: digits and more", BaudText("96OO"), nullptr,
       "The baud rate \"96OO\" is not a number; type digits only, such as 9600."},
      {"baud text: empty", BaudText(""), nullptr, "The BaudRate box is empty; type a rate such as 9600."},
      {"baud text: blanks", BaudText("  "), nullptr, "The BaudRate box is empty; type a rate such as 9600."},
      {"baud text: beyond 32 bits", BaudText("99999999999"), nullptr,
       "The baud rate \"99999999999\" is out of range; type a rate such as 115200."},
      {"something else entirely", std::make_shared<std::runtime_error>("Resource temporarily unavailable"), nullptr,
       "Resource temporarily unavailable"},
  };
  for (const CauseCase& c : cases) {
    // All cases fail at the same EXPECT_EQ, so the name is what tells them apart in the output.
    SCOPED_TRACE(c.name);
    // Made anew for each case, since devices or access left from one would change the next one's
    // cause.
    FixedSurroundings around;
    // Calling an empty std::function throws, so the cases given nullptr are passed over.
    if (c.around) c.around(around);
    // Compares the whole text, line breaks included, because users copy the commands from it.
    EXPECT_EQ(ConnectFailureCause(*c.error, around, kBoxes), c.cause);
  }
}

// The look-ups a cause does not need are not made: a busy port never lists
// devices, a missing one never scans for holders, holders the open found
// are not looked for again.
struct CountingSurroundings : FixedSurroundings {
  // The look-ups are const in PortSurroundings, so the counters have to be mutable to be raised
  // inside them.
  mutable int lists = 0, holderScans = 0, accessLooks = 0;
  // The comma operator counts first and then yields the list, as in the two look-ups below.
  std::vector<std::string> SerialDevices() const override { return ++lists, devices; }
  std::optional<DeviceAccess> Access(const std::string& d) const override {
    // Hands on to the base, so accessOf and `access` still decide the answer.
    return ++accessLooks, FixedSurroundings::Access(d);
  }
  std::vector<PortHolder> Holders(const std::string& d) const override {
    return ++holderScans, FixedSurroundings::Holders(d);
  }
};

TEST(ConnectFailureCause, LooksOnlyAtWhatTheCauseNeeds) {
  // One object serves all five calls, so the counts checked at the end are totals over them.
  CountingSurroundings around;
  // The returned texts are dropped; the calls are made for their look-ups alone. The temporary
  // pointer keeps the exception alive until the call has returned.
  ConnectFailureCause(*CannotOpen(EBUSY), around, kBoxes);
  ConnectFailureCause(*CannotOpenHeld({{4321, "cat"}}), around, kBoxes);
  ConnectFailureCause(*NoDevice(ENOENT, "COM3", "/dev/ttyUSB0"), around, kBoxes);
  ConnectFailureCause(*Refused(EINVAL, "/dev/pts/3", "7 data bits"), around, kBoxes);
  ConnectFailureCause(*BaudText("x"), around, kBoxes);
  // The one scan belongs to the plain EBUSY fault; the fault that brings its own holder adds none.
  EXPECT_EQ(around.holderScans, 1);
  // The one listing belongs to the missing device.
  EXPECT_EQ(around.lists, 1);
  // `devices` is empty, so even the missing-device cause has nothing whose access it would need to
  // know.
  EXPECT_EQ(around.accessLooks, 0);
}

}  // namespace

}  // namespace lunesk

// The cause shown beneath "COM port error!" on Windows: each kind of failure,
// with the COM ports the machine shows given, turns into exactly one text.
// The system's own words come from FormatMessage, whatever its language.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "app/connect_failure.h"
#include "platform/serial/device.h"
#include "platform/serial/va_comm.h"
#include "platform/serial/va_comm_types.h"
#include "tests/serial/fake_gui_thread.h"

namespace lunesk {

namespace {

// The boxes as the window names them.
const BoxNames kBoxes = kWindowBoxNames;

// Stands in for the machine's own ports, so that the expected texts hold on any computer. Only
// `ports` varies from case to case; access, holders, folders and default device stay empty, and so
// add nothing that a case would have to account for.
struct FixedPorts : PortSurroundings {
  std::vector<std::string> ports;
  std::vector<std::string> SerialDevices() const override { return ports; }
  std::optional<DeviceAccess> Access(const std::string&) const override { return std::nullopt; }
  std::vector<PortHolder> Holders(const std::string&) const override { return {}; }
  std::string LinkFolder() const override { return ""; }
  std::string Home() const override { return ""; }
  std::string DefaultDevice(const std::string&) const override { return ""; }
};

// The system's text for `code` in brackets, without its full stop.
std::string Why(DWORD code) {
  // The full stop goes because each expected sentence puts its own punctuation after the closing
  // bracket. An empty text is checked for first, since back() on an empty string is undefined.
  std::string text = SystemMessage(static_cast<int>(code));
  if (!text.empty() && text.back() == '.') text.pop_back();
  return " (" + text + ")";
}

// The port is COM3 in every fault made here. The message is one that no case expects, so a cause
// that merely repeated what() instead of working from the kind and code would fail the comparison.
std::shared_ptr<std::exception> Fault(CommFaultKind kind, DWORD code, const char* refused = "") {
  return std::make_shared<EVaCommError>("the component's own message",
                                        CommFault{kind, static_cast<int>(code), "COM3", "", refused, {}});
}

struct CauseCase {
  const char* name;
  // Held through the base class so that one table can carry EVaCommError, EConvertError and
  // runtime_error alike. Copying the pointer keeps the object's real type, where copying a
  // std::exception by value would cut it off.
  std::shared_ptr<std::exception> error;
  std::vector<std::string> ports;
  std::string cause;
};

TEST(ConnectFailureCause, EachFailureGivesItsText) {
  // The two endings differ in punctuation: `retry` begins with the line break, so its cases add
  // the full stop themselves, while `in_use` brings its own.
  const std::string retry = "\nChoose a setting the device supports, then connect again.";
  const std::string in_use = ".\nAnother program holds it. Close the port there, then connect again.";
  // Neighbouring cases differ in one input at a time. The two NoDevice cases share a code and
  // differ in the port list; the three CannotOpen cases share a kind and differ in the code, which
  // alone picks the wording.
  const CauseCase cases[] = {
      {"no such port, others present",
       Fault(CommFaultKind::NoDevice, ERROR_FILE_NOT_FOUND),
       {"COM1", "COM4"},
       "COM3 does not exist on this computer" + Why(ERROR_FILE_NOT_FOUND) +
           ".\nSerial ports here: COM1, COM4. Choose one of them in the Port box."},
      {"no port at all",
       Fault(CommFaultKind::NoDevice, ERROR_FILE_NOT_FOUND),
       {},
       "COM3 does not exist on this computer" + Why(ERROR_FILE_NOT_FOUND) +
           ".\nNo serial port is present; connect the device, then connect again."},
      {"held by another program, or not this user's to open: the system cannot tell",
       Fault(CommFaultKind::CannotOpen, ERROR_ACCESS_DENIED),
       {},
       "COM3 is in use by another program, or not permitted" + Why(ERROR_ACCESS_DENIED) +
           ".\nClose the port in any other program, then connect again; if none holds it, ask the administrator for "
           "access."},
      {"shared with another program",
       Fault(CommFaultKind::CannotOpen, ERROR_SHARING_VIOLATION),
       {},
       "COM3 is in use" + Why(ERROR_SHARING_VIOLATION) + in_use},
      {"another open failure",
       Fault(CommFaultKind::CannotOpen, ERROR_GEN_FAILURE),
       {},
       "COM3 could not be opened" + Why(ERROR_GEN_FAILURE) + "."},
      {"a setting the driver refuses",
       Fault(CommFaultKind::LineRefused, ERROR_INVALID_PARAMETER, "7 data bits"),
       {},
       "COM3 cannot take 7 data bits" + Why(ERROR_INVALID_PARAMETER) + "." + retry},
      {"a refusal that names no setting",
       Fault(CommFaultKind::LineRefused, ERROR_GEN_FAILURE),
       {},
       "COM3 refused the line settings" + Why(ERROR_GEN_FAILURE) + "." + retry},
      {"any other component error",
       std::make_shared<EVaCommError>("Error initializing buffers (87), x"),
       {},
       "Error initializing buffers (87), x"},
      {"baud text: letters",
       std::make_shared<EConvertError>("'fast' is not a valid integer value", "fast"),
       {},
       "The baud rate \"fast\" is not a number; type digits only, such as 9600."},
      {"baud text: empty",
       std::make_shared<EConvertError>("'' is not a valid integer value", ""),
       {},
       "The BaudRate box is empty; type a rate such as 9600."},
      {"something else entirely", std::make_shared<std::runtime_error>("out of memory"), {}, "out of memory"},
  };
  for (const CauseCase& c : cases) {
    SCOPED_TRACE(c.name);
    FixedPorts around;
    around.ports = c.ports;
    // The error is passed as a plain std::exception, so its kind has to be found from the object's
    // type at run time.
    EXPECT_EQ(ConnectFailureCause(*c.error, around, kBoxes), c.cause);
  }
}

// A port the machine lacks, opened for real: the cause is the no-such-port text.
TEST(ConnectFailureCause, AMissingPortOpenedForRealIsExplained) {
  FakeGuiThread gui;
  // Set before `comm` is made, which is given no GUI thread in its constructor here.
  SetCurrentGuiThread(&gui);
  TVaComm comm;
  comm.SetPortNum(199);
  try {
    comm.Open();
    FAIL() << "COM199 opened";
  } catch (const std::exception& error) {
    // rfind with position 0 can match only at the start, so this checks the beginning alone. What
    // follows depends on the system's language and on the ports this machine has.
    EXPECT_EQ(ConnectFailureCause(error, kBoxes).rfind("COM199 does not exist on this computer", 0), 0u)
        << ConnectFailureCause(error, kBoxes);
  }
  SetCurrentGuiThread(nullptr);
}

}  // namespace

}  // namespace lunesk

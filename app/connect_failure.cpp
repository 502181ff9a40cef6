// Why connecting failed, picked by the kind of failure and worded from what
// the fault means on this machine. Where port names lead through links, the
// advice says which device to link and how (port_advice.h); elsewhere it
// names the ports present.
#include "app/connect_failure.h"

#include <vector>

#include "app/port_advice.h"
#include "platform/serial/device.h"
#include "platform/sys/exception.h"

namespace lunesk {

namespace {

// Leading blanks and one sign may come before the digits, and nothing may follow them: " +12" is
// whole, "12 " is not.
bool IsWholeNumber(const std::string& text) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // Blank text arrives here with i at npos, a lone sign with i at the end; neither holds a digit.
  if (i >= text.size()) return false;
  return text.find_first_not_of("0123456789", i) == std::string::npos;
}

// The text has already failed to convert, so the tests sort out why: blank first, then a whole
// number, which can only have failed by its size, as "99999999999" does, and last whatever is
// left.
std::string BaudTextCause(const EConvertError& error, const std::string& baud_box) {
  const std::string& text = error.Text();
  if (text.find_first_not_of(" \t") == std::string::npos)
    return "The " + baud_box + " is empty; type a rate such as 9600.";
  if (IsWholeNumber(text)) return "The baud rate \"" + text + "\" is out of range; type a rate such as 115200.";
  return "The baud rate \"" + text + "\" is not a number; type digits only, such as 9600.";
}

// The system's words for `code` in brackets, without a closing full stop.
std::string Reason(int code) {
  if (!code) return "";
  std::string text = SystemMessage(code);
  // Callers put their own full stop after the bracket, so the message's one is dropped.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return " (" + text + ")";
}

// Where links name ports, their device is named beside the port:
// "COM3 is /dev/ttyUSB0, which <what>"; else "COM3 <what>".
std::string Said(const CommFault& f, bool links, const std::string& what) {
  if (!links || f.device.empty()) return f.port + " " + what;
  return f.port + " is " + f.device + ", which " + what;
}

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
  return text;
}

// An empty link folder means port names do not lead through links here, so the user gets the ports
// present to choose from; otherwise the text ends with what DevicesToLink advises.
std::string NoDeviceCause(const CommFault& f, const PortSurroundings& around, const std::string& port_box) {
  if (around.LinkFolder().empty()) {
    const std::vector<std::string> ports = around.SerialDevices();
    const std::string first = f.port + " does not exist on this computer" + Reason(f.code) + ".\n";
    if (ports.empty()) return first + "No serial port is present; connect the device, then connect again.";
    return first + "Serial ports here: " + Listed(ports) + ". Choose one of them in the " + port_box + ".";
  }
  // The empty device is tested first, since the other two sentences are about a device.
  std::string first;
  if (f.device.empty())
    first = f.port + " names no device.";
  else if (FaultMeaningOf(f.code) == FaultMeaning::NothingBehind)
    first = Said(f, true, "has no device behind it") + Reason(f.code) + ".";
  else
    first = Said(f, true, "does not exist") + Reason(f.code) + ".";
  return first + "\n" + DevicesToLink(f, around);
}

std::string CannotOpenCause(const CommFault& f, const PortSurroundings& around) {
  const bool links = !around.LinkFolder().empty();
  switch (FaultMeaningOf(f.code)) {
    case FaultMeaning::NotPermitted:
      // AccessAdvice begins with its own line break or is empty, so none is added here.
      return Said(f, links, "you may not open") + Reason(f.code) + "." + AccessAdvice(around.Access(f.device));
    case FaultMeaning::InUse: {
      // Holders the open itself found are named as it found them.
      const std::vector<PortHolder> holders = f.holders.empty() ? around.Holders(f.device) : f.holders;
      // The holders may stay unknown; the sentence then reads "Another program holds it." With one
      // found it reads "Another program holds it: minicom (pid 12)."
      const std::string who = holders.empty() ? "." : ": " + HolderList(holders) + ".";
      return Said(f, links, "is in use") + Reason(f.code) + ".\nAnother program holds it" + who +
             " Close the port there, then connect again.";
    }
    // The code does not tell the two causes apart here, so the advice covers both, the port in use
    // first.
    case FaultMeaning::InUseOrNotPermitted:
      return Said(f, links, "is in use by another program, or not permitted") + Reason(f.code) +
             ".\nClose the port in any other program, then connect again; if none holds it, ask the administrator "
             "for access.";
    default:
      return Said(f, links, "could not be opened") + Reason(f.code) + ".";
  }
}

std::string LineRefusedCause(const CommFault& f, const PortSurroundings& around) {
  const bool links = !around.LinkFolder().empty();
  // Tested first because no other choice of settings helps with a device that is not serial.
  if (FaultMeaningOf(f.code) == FaultMeaning::NotSerial)
    return Said(f, links, "is not a serial device") + Reason(f.code) + ".";
  // The refused setting completes the phrase "cannot take"; when it is empty the words stay
  // general.
  const std::string what = f.refused.empty() ? "refused the line settings" : "cannot take " + f.refused;
  return Said(f, links, what) + Reason(f.code) + ".\nChoose a setting the device supports, then connect again.";
}

// Sorts by the fault's kind; the functions for opening and line settings then look at its code. A
// kind without a case keeps the exception's own message.
std::string CommFailure(const EVaCommError& error, const PortSurroundings& around, const BoxNames& boxes) {
  const CommFault& f = error.Fault();
  switch (f.kind) {
    case CommFaultKind::NoDevice:
      return NoDeviceCause(f, around, boxes.port);
    case CommFaultKind::CannotOpen:
      return CannotOpenCause(f, around);
    case CommFaultKind::LineRefused:
      return LineRefusedCause(f, around);
    case CommFaultKind::NoGuiThread:
      return f.port + " cannot be opened before the program's window runs: what arrives would have nowhere to go.";
    default:
      return error.what();
  }
}

}  // namespace

// Tells the exceptions apart by their run-time type, so error has to refer to the object that was
// caught, as in chbx3Click; a copy made as std::exception would fall through to what().
std::string ConnectFailureCause(const std::exception& error, const PortSurroundings& around, const BoxNames& boxes) {
  try {
    if (const auto* comm = dynamic_cast<const EVaCommError*>(&error)) return CommFailure(*comm, around, boxes);
    if (const auto* convert = dynamic_cast<const EConvertError*>(&error))
      return BaudTextCause(*convert, boxes.baud_rate);
    return error.what();
  } catch (const std::exception&) {
    return error.what();  // a look-up that failed leaves the bare message
  }
}

std::string ConnectFailureCause(const std::exception& error, const BoxNames& boxes) {
  return ConnectFailureCause(error, SystemSurroundings(), boxes);
}

}  // namespace lunesk

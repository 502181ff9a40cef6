#include "platform/serial/va_comm.h"

#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <thread>

#include "platform/serial/comm_error.h"
#include "platform/serial/device_lookup.h"
#include "platform/serial/device_open.h"
#include "platform/serial/device_setup.h"
#include "platform/serial/line_config.h"
#include "platform/serial/port_session.h"

namespace {

bool DtrOn(TVaControlDtr dtr) { return dtr != dtrDisabled; }
bool RtsOn(TVaControlRts rts) { return rts != rtsDisabled; }

}  // namespace

TVaComm::TVaComm(GuiThread* gui) : gui_(gui) {}

TVaComm::~TVaComm() { Close(); }

void TVaComm::RefuseWhileOpen() const {
  if (Active()) throw EVaCommError("Can't perform this operation while port is open");
}

void TVaComm::SetPortNum(unsigned value) {
  RefuseWhileOpen();
  portNum_ = value;
}

void TVaComm::SetDeviceName(std::string value) {
  RefuseWhileOpen();
  deviceName_ = std::move(value);
}

void TVaComm::SetDirectWrite(bool value) {
  RefuseWhileOpen();
  directWrite_ = value;
}

void TVaComm::SetBaudrate(TVaBaudrate value) {
  baudrate_ = value;
  LineChanged();
}

void TVaComm::SetUserBaudrate(int value) {
  if (value == userBaudrate_) return;
  userBaudrate_ = value;
  baudrate_ = brUser;
  LineChanged();
}

void TVaComm::SetDatabits(TVaDatabits value) {
  databits_ = value;
  LineChanged();
}

void TVaComm::SetStopbits(TVaStopbits value) {
  stopbits_ = value;
  LineChanged();
}

void TVaComm::SetParity(TVaParity value) {
  parity_ = value;
  LineChanged();
}

void TVaComm::LineChanged() {
  if (!session_) return;
  std::lock_guard<std::mutex> lock(session_->mutex);
  const LineSettings line = CurrentLine();
  if (session_->fd >= 0) ConfigureLine(session_->fd, line);
  session_->setup.line = line;  // what a device that returns is given
}

std::string TVaComm::PortName() const {
  std::string name = deviceName_;
  if (size_t at = name.find("%d"); at != std::string::npos)
    name.replace(at, 2, std::to_string(portNum_));
  return name;
}

LineSettings TVaComm::CurrentLine() const {
  LineSettings line;
  line.rate = baudrate_ == brUser ? userBaudrate_ : StandardRate(baudrate_);
  line.databits = databits_;
  line.stopbits = stopbits_;
  line.parity = parity_;
  line.flow = flowControl_;
  return line;
}

void TVaComm::Open() {
  RefuseWhileOpen();
  GuiThread* gui = gui_ ? gui_ : CurrentGuiThread();
  if (!gui) throw EVaCommError("No GUI thread to deliver port events to");
  if (buffers_.WriteSize <= 0) RaiseSystemError("Error initializing buffers", EINVAL);
  DeviceSetup setup;
  setup.portName = PortName();
  setup.linkFolder = PortLinkFolder();
  const std::optional<std::string> path = DevicePathFor(setup.portName, setup.linkFolder, "/dev");
  if (!path)
    throw EVaCommError("Specified device not found (" + setup.portName + ").",
                       {CommFaultKind::NoDevice, 0, setup.portName, "", ""});
  setup.shownPath = ShownDevicePath(*path);
  const std::string port = setup.portName, device = setup.shownPath;
  try {
    OpenDevice(*path, std::move(setup), *gui);
  } catch (EVaCommError& error) {
    error.Locate(port, device);
    throw;
  }
}

void TVaComm::OpenDevice(const std::string& path, DeviceSetup setup, GuiThread& gui) {
  const int fd = OpenDeviceExclusive(path, setup.portName);
  try {
    setup.line = CurrentLine();
    setup.dtr = DtrOn(flowControl_.ControlDtr);
    setup.rts = RtsOn(flowControl_.ControlRts);
    SetUpDevice(fd, setup);
    session_ = StartSession(fd, gui, static_cast<size_t>(buffers_.WriteSize), std::move(setup),
                            [this](int count) { RaiseRxChar(count); });
  } catch (...) {
    ReleaseDevice(fd);
    throw;
  }
}

void TVaComm::Close() {
  if (!session_) return;
  std::shared_ptr<PortSession> session = std::move(session_);
  StopSession(*session);
  // Gives the device and the far end time to settle before a reopen.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

void TVaComm::RaiseRxChar(int count) {
  if (OnRxChar) OnRxChar(this, count);
}

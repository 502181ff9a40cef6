/*
 * Keeps the port's settings and turns them into a running PortSession; a non-null session_ is what
 * marks the port as open. Open resolves the name, sets up the device and hands it to the session,
 * through which writes, reads and line changes then go until Close stops it. Line setters store
 * their value first, so a closed port keeps it for the next Open.
 */
#include "platform/serial/va_comm.h"

#include <cctype>
#include <chrono>
#include <thread>

#include "platform/serial/port_session.h"

namespace lunesk {

namespace {

const char kQueueFull[] = "Output buffer is full. Please check comm status.";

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
  port_num_ = value;
}

void TVaComm::SetDeviceName(std::string value) {
  RefuseWhileOpen();
  device_name_ = std::move(value);
}

void TVaComm::SetBaudrate(TVaBaudrate value) {
  baudrate_ = value;
  LineChanged();
}

void TVaComm::SetUserBaudrate(int value) {
  // Passing the value already held changes nothing: with br19200 selected and the default 9600
  // stored, 9600 leaves br19200 in force.
  if (value == user_baudrate_) return;
  user_baudrate_ = value;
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
  if (session_) session_->ChangeLine(CurrentLine());
}

// The one reading of a port name, beside its making, for every platform.
unsigned PortNumber(const std::string& name) {
  // Three letters and at most nine digits, so n cannot overflow: the largest is 999999999. 0 means
  // no port, hence "COM0" is refused like "LPT1", while "COM007" gives 7.
  if (name.size() < 4 || name.size() > 12) return 0;
  for (size_t i = 0; i < 3; ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return 0;
  unsigned long n = 0;
  for (size_t i = 3; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    n = n * 10 + static_cast<unsigned long>(name[i] - '0');
  }
  return n <= 999'999'999 ? static_cast<unsigned>(n) : 0;
}

std::string TVaComm::PortName() const {
  std::string name = device_name_;
  if (size_t at = name.find("%d"); at != std::string::npos) name.replace(at, 2, std::to_string(port_num_));
  return name;
}

LineSettings TVaComm::CurrentLine() const {
  LineSettings line;
  line.rate = baudrate_ == brUser ? user_baudrate_ : StandardRate(baudrate_);
  line.databits = databits_;
  line.stopbits = stopbits_;
  line.parity = parity_;
  line.flow = flow_control_;
  return line;
}

void TVaComm::Open() {
  RefuseWhileOpen();
  GuiThread* gui = gui_ ? gui_ : CurrentGuiThread();
  if (!gui) throw EVaCommError("", {CommFaultKind::NoGuiThread, 0, PortName(), "", "", {}});
  // Refused here because WriteSize is later cast to size_t, where -1 would become a huge queue.
  if (buffers_.WriteSize <= 0) RaiseSystemError("Error initializing buffers", kInvalidSettingCode);
  DeviceSetup setup;
  setup.port_name = PortName();
  const std::optional<std::string> path = LocatePort(setup);
  if (!path) RaiseNoDevice(setup.port_name, 0);
  // Copied now, since setup is moved away before the handler below needs them.
  const std::string port = setup.port_name, device = setup.shown_path;
  try {
    OpenDevice(*path, std::move(setup), *gui);
  } catch (EVaCommError& error) {
    error.Locate(port, device);
    throw;
  }
}

void TVaComm::OpenDevice(const std::string& path, DeviceSetup setup, GuiThread& gui) {
  // Qualified, as the member of the same name hides the free function. A throw from the steps
  // below closes the device and leaves session_ unset, so a failed open leaves the port inactive.
  const DeviceHandle device = lunesk::OpenDevice(path, setup.port_name);
  try {
    setup.line = CurrentLine();
    setup.dtr = DtrOn(flow_control_.ControlDtr);
    setup.rts = RtsOn(flow_control_.ControlRts);
    setup.read_queue = buffers_.ReadSize;
    setup.write_queue = buffers_.WriteSize;
    SetUpDevice(device, setup);
    session_ = PortSession::Start(
        device, gui, static_cast<size_t>(buffers_.WriteSize), std::move(setup),
        [this](int count) { RaiseRxChar(count); }, DisconnectNotice);
  } catch (...) {
    CloseDevice(device);
    throw;
  }
}

void TVaComm::Close() {
  if (!session_) return;
  // Emptying session_ first makes Active false, and a nested Close return at once, while Stop
  // runs; the local pointer keeps the session alive meanwhile.
  std::shared_ptr<PortSession> session = std::move(session_);
  session->Stop();
  // Gives the device and the far end time to settle before a reopen.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

void TVaComm::RaiseRxChar(int count) {
  if (OnRxChar) OnRxChar(this, count);
}

bool TVaComm::WriteChar(unsigned char c) {
  if (!session_) return false;
  switch (session_->QueueByte(c, std::chrono::milliseconds(buffers_.WriteTimeout))) {
    case SessionState::Queued::Yes:
      return true;
    case SessionState::Queued::Dropped:  // the device is away: as on a closed port
      return false;
    // Leaves the switch for the throw: a queue still full after WriteTimeout is an error, unlike a
    // device that is away.
    case SessionState::Queued::NoRoom:
      break;
  }
  throw EVaCommError(kQueueFull);
}

std::string TVaComm::ReadText() { return session_ ? session_->TakeInput() : ""; }

// The cast holds while input stays within kInputLimit, 262144 bytes.
int TVaComm::InQueue() const { return session_ ? static_cast<int>(session_->InputSize()) : 0; }

}  // namespace lunesk

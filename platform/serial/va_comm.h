#pragma once
// The serial port component: a device named "COMn", its line settings, and
// the open, close, is-open, write-one-character and read-all-waiting
// operations, with OnRxChar raised on the GUI thread as input arrives.
//
// Thread contract: every member is called from the GUI thread only, and
// OnRxChar runs there. Inside, an event thread moves input into the input
// queue and announces it on the GUI thread (one announcement at a time, the
// next once the handler has run), and a write thread drains the output queue.
// A device that goes away while open is reported once through the GUI
// thread's error display and taken back by itself when it returns under the
// same name; the port stays open meanwhile.
#include <functional>
#include <memory>
#include <string>

#include "platform/serial/va_comm_types.h"
#include "platform/sys/gui_thread.h"
#include "platform/sys/object.h"

namespace lunesk {

class PortSession;
struct DeviceSetup;

using TVaCommRxCharEvent = std::function<void(TObject* Sender, int Count)>;
// Words the notice of a device gone away, from the port's name ("COM3") and
// its device ("/dev/ttyUSB0").
using TVaCommDisconnectNotice = std::function<std::string(const std::string& port_name, const std::string& device)>;

class TVaComm : public TObject {
 public:
  // nullptr: the GUI thread installed when the port opens.
  explicit TVaComm(GuiThread* gui = nullptr);
  ~TVaComm() override;  // closes the port
  TVaComm(const TVaComm&) = delete;
  TVaComm& operator=(const TVaComm&) = delete;

  unsigned PortNum() const { return port_num_; }
  void SetPortNum(unsigned value);  // refused while open
  std::string DeviceName() const { return device_name_; }
  void SetDeviceName(std::string value);  // "%d" stands for PortNum; refused while open

  // Changes to the line settings while open take effect at once.
  TVaBaudrate Baudrate() const { return baudrate_; }
  void SetBaudrate(TVaBaudrate value);
  int UserBaudrate() const { return user_baudrate_; }
  void SetUserBaudrate(int value);  // a new value also selects brUser
  TVaDatabits Databits() const { return databits_; }
  void SetDatabits(TVaDatabits value);
  TVaStopbits Stopbits() const { return stopbits_; }
  void SetStopbits(TVaStopbits value);
  TVaParity Parity() const { return parity_; }
  void SetParity(TVaParity value);

  // Read at open.
  TVaFlowControl& FlowControl() { return flow_control_; }
  TVaBuffers& Buffers() { return buffers_; }

  // Raises EVaCommError as the open's steps fail; one of kind NoGuiThread
  // when no GUI thread was given or installed.
  void Open();
  void Close();  // drops unsent output; pauses 300 ms
  bool Active() const { return session_ != nullptr; }

  // Closed, or the device gone after a hang-up: false, the byte dropped.
  // Else queues the byte, waiting up to Buffers().WriteTimeout ms for room,
  // and returns true; raises when no room comes.
  bool WriteChar(unsigned char c);
  // Every byte received and not yet read, without waiting for more; "" when closed.
  std::string ReadText();
  // How many bytes ReadText would return now.
  int InQueue() const;

  TVaCommRxCharEvent OnRxChar;
  // The words of the notice shown when the device goes away, which the
  // program that owns the port supplies. Unset, the notice names the port
  // and its device alone. Read at Open.
  TVaCommDisconnectNotice DisconnectNotice;

 private:
  std::string PortName() const;
  LineSettings CurrentLine() const;
  void RefuseWhileOpen() const;
  void OpenDevice(const std::string& path, DeviceSetup setup, GuiThread& gui);
  void LineChanged();
  void RaiseRxChar(int count);

  GuiThread* gui_;
  unsigned port_num_ = 1;
  std::string device_name_ = "COM%d";
  TVaBaudrate baudrate_ = br9600;
  int user_baudrate_ = 9600;
  TVaDatabits databits_ = db8;
  TVaStopbits stopbits_ = sb1;
  TVaParity parity_ = paNone;
  TVaFlowControl flow_control_;
  TVaBuffers buffers_;
  std::shared_ptr<PortSession> session_;
};

}  // namespace lunesk

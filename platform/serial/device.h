#pragma once
// The device primitives each platform gives the shared port code, with the
// same names in posix/ and win32/: find the device a port name leads to,
// open it with the line settings and read them back, wait for input, a stop
// or a time-out, read what waits, write, look for the device's return,
// close; and what the platform's error codes mean. Everything else (the
// loop, its pacing, hang-up and reopening) is shared (event_loop.h,
// device_reopen.h).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/serial/va_comm_types.h"

namespace lunesk {

// An open device: a file descriptor on POSIX, the value of a HANDLE on
// Windows. Both fit one integer, and -1 means none on both.
using DeviceHandle = std::intptr_t;
inline constexpr DeviceHandle kNoDevice = -1;

// What it takes to open the device again after it went away.
struct DeviceSetup {
  std::string port_name;    // "COM3"
  std::string link_folder;  // where port links live, as at open; "" where names need none
  std::string shown_path;   // where the name led at open or the last reopen, as messages show it;
                            // "" where the name is the device's own and no path adds to it
  int read_queue = 4096;    // the driver queue sizes to ask for, where drivers take them
  int write_queue = 2048;
  LineSettings line;  // kept up to date while open
  bool dtr = false;
  bool rts = false;
};

// The n of "COMn" (any case, n >= 1, at most nine digits); 0 for any other name.
unsigned PortNumber(const std::string& port_name);

// Where `setup.port_name` leads now: fills in `link_folder` and `shown_path`
// and returns the path to open, or nullopt when the name leads nowhere.
// Where the name goes through a link, the link is followed once: the path
// opens the device `shown_path` names, however the link is re-pointed
// meanwhile.
std::optional<std::string> LocatePort(DeviceSetup& setup);
// The same for a port that is open already, through the link folder found
// at open: fills in `shown_path` alone.
std::optional<std::string> RelocatePort(DeviceSetup& setup);

// Opens `path` for this process's sole use. Raises EVaCommError: NoDevice
// when nothing is there, CannotOpen (with the holders found) when it cannot
// be had.
DeviceHandle OpenDevice(const std::string& path, const std::string& port_name);
// Drives the modem lines, sets the line (and the driver's queues where it
// has them) and reads the line back; raises EVaCommError LineRefused.
void SetUpDevice(DeviceHandle device, const DeviceSetup& setup);
// Sets the line and reads it back; raises EVaCommError LineRefused.
void ConfigureLine(DeviceHandle device, const LineSettings& line);
// A device just opened again that still reports the hang-up that took it
// away: it is not back yet.
bool StillHungUp(DeviceHandle device);
// Drops unsent output when `discard`, and lets the device go.
void CloseDevice(DeviceHandle device, bool discard = false);

// The events that end or prod the threads of an open port.
class PortSignals {
 public:
  PortSignals();  // raises std::system_error
  ~PortSignals();
  PortSignals(const PortSignals&) = delete;
  PortSignals& operator=(const PortSignals&) = delete;

  void Stop() const;  // the port closes: set from now on
  void Wake() const;  // input to announce, or room in the input queue
  // The device went away: the write thread lets go of it; Resume undoes it.
  void Halt() const;
  void Resume() const;
  std::intptr_t StopHandle() const { return stop_; }
  std::intptr_t WakeHandle() const { return wake_; }
  std::intptr_t HaltHandle() const { return halt_; }

 private:
  std::intptr_t stop_ = -1, wake_ = -1, halt_ = -1;
};

// Why a wait ended.
enum class Waited { Stop, Wake, Input, Gone, Timeout };

// The event thread's side of one open device.
class DeviceReader {
 public:
  DeviceReader(DeviceHandle device, const PortSignals& signals);  // raises std::system_error
  ~DeviceReader();                                                // ends any wait still pending on the device
  DeviceReader(const DeviceReader&) = delete;
  DeviceReader& operator=(const DeviceReader&) = delete;

  // Sleeps until the stop, a wake, input (when `input` is set) or the device
  // going away, or until `timeout` passed (nullopt: no limit).
  Waited Wait(bool input, std::optional<std::chrono::microseconds> timeout);
  // Reads what waits now, up to `size`, without waiting for more: the count,
  // 0 when nothing waits, -1 when the device went away (Error() then says
  // why: 0 when it was unplugged, else the system's code).
  long Read(char* buffer, std::size_t size);
  int Error() const { return error_; }

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  int error_ = 0;
};

// The write thread's side of one open device.
class DeviceWriter {
 public:
  DeviceWriter(DeviceHandle device, const PortSignals& signals);  // raises std::system_error
  ~DeviceWriter();
  DeviceWriter(const DeviceWriter&) = delete;
  DeviceWriter& operator=(const DeviceWriter&) = delete;

  // Waits until the device takes some of `bytes`: the count, or -1 when the
  // port stops, the device halts or goes away, or the write fails.
  long Write(const unsigned char* bytes, std::size_t size);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Waits for a device that went away to come back under its name, asleep
// where the platform tells of changes, else looking again once a second.
class ReturnWatch {
 public:
  ReturnWatch(const DeviceSetup& setup, const PortSignals& signals);
  ~ReturnWatch();
  ReturnWatch(const ReturnWatch&) = delete;
  ReturnWatch& operator=(const ReturnWatch&) = delete;

  // Watches from now on, before the caller looks, so that no change after
  // the look is missed.
  void Arm();
  // Looks again within a second though nothing changes, until the next Arm.
  void LookAgainSoon();
  // Stop, Wake, or Input: time to look again.
  Waited Wait();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Names the calling thread as tools such as top show it.
void NameThread(const char* name);

// The system's words for its error code, without a line end.
std::string SystemMessage(int code);
// What `code` means for a port.
FaultMeaning FaultMeaningOf(int code);
// The code a setting that breaks the line rules gets.
extern const int kInvalidSettingCode;

}  // namespace lunesk

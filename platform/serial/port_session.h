#pragma once
// A port while it is open: the device shared by three threads, and the two
// the component starts.
//
// Threads: the GUI thread (properties, Open, Close, WriteChar, ReadText,
// the tasks it is handed, and the reads of a steady trickle at its stream
// ticks, port_threads.h), the event thread (moves input from the device
// into the input queue, announces it, watches for hang-up and reopens the
// device when it returns) and the write thread (drains the output queue).
// What they share sits behind one lock in SessionState; what one thread
// alone touches belongs to that thread's part. Tasks posted to the GUI
// thread hold the session, never the component, so that they outlive it
// harmlessly; once the session is stopped they do nothing.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/serial/device_setup.h"
#include "platform/serial/port_threads.h"
#include "platform/serial/session_state.h"
#include "platform/sys/gui_thread.h"

namespace lunesk {

class PortSession : public std::enable_shared_from_this<PortSession> {
 public:
  // Raises OnRxChar with the count; called on the GUI thread while open.
  using Announcer = std::function<void(int count)>;
  // Words the notice of a device gone away, from the port's name and device.
  using Notice = std::function<std::string(const std::string& port_name, const std::string& device)>;

  // Starts both threads for an open device. On failure stops what started
  // and raises; the caller still owns the device.
  static std::shared_ptr<PortSession> Start(DeviceHandle device, GuiThread& gui, size_t queue_size, DeviceSetup setup,
                                            Announcer announce, Notice notice);
  // For Start only.
  PortSession(DeviceHandle device, GuiThread& gui, size_t queue_size, DeviceSetup setup, Announcer announce,
              Notice notice);

  // The GUI thread.
  // Stops both threads, drops queued output and releases the device.
  void Stop();
  SessionState::Queued QueueByte(unsigned char byte, std::chrono::milliseconds timeout) {
    return state_.QueueByte(byte, timeout);
  }
  bool WriteNow(unsigned char byte, int timeout_ms) { return state_.WriteNow(byte, timeout_ms); }
  std::string TakeInput();
  size_t InputSize() const { return state_.InputSize(); }
  void ChangeLine(const LineSettings& line) { state_.ChangeLine(line); }

  // The event thread: hands to the GUI thread an announcement of the queued
  // input, or an error to show. `ticks_handed`: the event thread has just
  // handed the stream ticks to the GUI thread (port_threads.h), which
  // starts them after this announcement's handler, or at once when there is
  // none to make.
  void Announce(bool ticks_handed = false);
  void Report(std::string message);
  // The device went away. Shown once while its box is open: a loose cable
  // that comes and goes again meanwhile adds no box behind it.
  void ReportDisconnected();

 private:
  void Halt();
  void DeliverAnnouncement(int count);
  // The GUI thread's stream tick: reads the device and announces what came.
  void GuiTick();
  // Sets the next tick going, while the GUI thread has the ticks.
  void ArmTick();
  void ShowDisconnected(const std::string& notice);

  GuiThread& gui_;
  const Announcer announce_;
  const Notice notice_;
  SessionState state_;
  PortThreads threads_;
  bool tick_armed_ = false;        // the GUI thread's alone
  bool disconnect_shown_ = false;  // the GUI thread's alone
};

}  // namespace lunesk

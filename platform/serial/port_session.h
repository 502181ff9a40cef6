#pragma once
// A port while it is open: the device shared by three threads, and the two
// the component starts (event_loop.h).
//
// Threads: the GUI thread (properties, Open, Close, WriteChar, ReadText and
// the tasks it is handed), the event thread (moves input from the device
// into the input queue, announces it, watches for hang-up and reopens the
// device when it returns) and the write thread (drains the output queue).
// What they share sits behind one lock in SessionState. Tasks posted to the
// GUI thread hold the session, never the component, so that they outlive
// it harmlessly; once the session is stopped they do nothing.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/serial/event_loop.h"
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
  std::string TakeInput();
  size_t InputSize() const { return state_.InputSize(); }
  void ChangeLine(const LineSettings& line) { state_.ChangeLine(line); }

  // The event thread: hands to the GUI thread an announcement of the queued
  // input, or an error to show.
  void Announce();
  void Report(std::string message);
  // The device went away. Shown once while its box is open: a loose cable
  // that comes and goes again meanwhile adds no box behind it.
  void ReportDisconnected();

 private:
  void Halt();
  void DeliverAnnouncement(int count);
  void ShowDisconnected(const std::string& notice);

  GuiThread& gui_;
  const Announcer announce_;
  const Notice notice_;
  SessionState state_;
  EventLoop loop_;
  bool disconnect_shown_ = false;  // the GUI thread's alone
};

}  // namespace lunesk

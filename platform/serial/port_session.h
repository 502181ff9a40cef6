#pragma once
// What the component and its two threads share while a port is open.
//
// Threads: the GUI thread (properties, Open, Close, WriteChar, ReadText and
// the tasks it is handed), the event thread (moves input from the device
// into the input queue, announces it, watches for hang-up and reopens the
// device when it returns) and the write thread (drains the output queue). Tasks posted to the GUI
// thread hold the session, never the component, so that they outlive it
// harmlessly; once `closed` is set they do nothing.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/serial/device_setup.h"
#include "platform/serial/output_queue.h"
#include "platform/sys/gui_thread.h"

struct PortSession {
  PortSession(int deviceFd, GuiThread& guiThread, size_t queueSize, DeviceSetup deviceSetup)
      : gui(guiThread), fd(deviceFd), setup(std::move(deviceSetup)), queue(queueSize) {}

  GuiThread& gui;
  // Raises OnRxChar with the count; called on the GUI thread while open.
  std::function<void(int count)> announce;
  int stopFd = -1;  // eventfd, readable from the moment Close begins
  int wakeFd = -1;  // eventfd: input to announce came during the last handler, or a full queue emptied

  // Guards everything below. The event thread closes `fd` under it after a
  // hang-up and sets a new one when the device returns, so every use of `fd`
  // outside the two threads holds it.
  std::mutex mutex;
  std::condition_variable changed;
  int fd;             // -1 while the device is away after a hang-up
  DeviceSetup setup;
  bool closed = false;     // set by Close on the GUI thread
  bool hungUp = false;     // the device is away; writes are dropped, the write thread stops
  bool writerDone = false;
  bool handoffPending = false;  // an announcement awaits the GUI thread
  OutputQueue queue;
  // Received and not yet read, in order; bounded by kInputLimit. Reading the
  // device while the GUI thread shows the previous batch keeps a fast line
  // flowing, as a driver's own input queue does.
  std::string input;
  bool fresh = false;  // bytes came since the last announcement

  std::thread eventThread;
  std::thread writeThread;  // started again by the event thread when the device returns
};

// The most input held for the GUI thread; past it the device's own buffers
// fill and the far end is held back by the line's flow.
inline constexpr size_t kInputLimit = 256 * 1024;

// Tells the event thread to look again at the announcement and the queue.
void WakeEventThread(PortSession& session);

// Starts both threads for an open device. On failure stops what started
// and raises; the caller still owns the device.
std::shared_ptr<PortSession> StartSession(int fd, GuiThread& gui, size_t queueSize, DeviceSetup setup,
                                          std::function<void(int)> announce);

// Stops both threads, drops queued output and releases the device.
void StopSession(PortSession& session);

// Bodies of the two threads.
void RunEventLoop(std::shared_ptr<PortSession> session);
void RunWriteLoop(std::shared_ptr<PortSession> session);

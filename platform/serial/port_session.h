#pragma once
// What the component and its two threads share while a port is open.
//
// Threads: the GUI thread (properties, Open, Close, WriteChar, ReadText and
// the tasks it is handed), the event thread (waits for input and hang-up)
// and the write thread (drains the output queue). Tasks posted to the GUI
// thread hold the session, never the component, so that they outlive it
// harmlessly; once `closed` is set they do nothing.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/serial/output_queue.h"
#include "platform/sys/gui_thread.h"

struct PortSession {
  PortSession(int deviceFd, GuiThread& guiThread, size_t queueSize)
      : gui(guiThread), fd(deviceFd), queue(queueSize) {}

  GuiThread& gui;
  // Raises OnRxChar with the count; called on the GUI thread while open.
  std::function<void(int count)> announce;
  int stopFd = -1;  // eventfd, readable from the moment Close begins

  // Guards everything below. The event thread closes `fd` under it after a
  // hang-up, so every use of `fd` outside the two threads holds it.
  std::mutex mutex;
  std::condition_variable changed;
  int fd;             // -1 once released after a hang-up
  bool closed = false;     // set by Close on the GUI thread
  bool hungUp = false;     // the device went away; the write thread stops
  bool deviceGone = false; // a read found the device gone
  bool writerDone = false;
  bool handoffPending = false;  // a task of the event thread awaits the GUI thread
  OutputQueue queue;

  std::thread eventThread;
  std::thread writeThread;
};

// Starts both threads for an open device. On failure stops what started
// and raises; the caller still owns the device.
std::shared_ptr<PortSession> StartSession(int fd, GuiThread& gui, size_t queueSize,
                                          std::function<void(int)> announce);

// Stops both threads, drops queued output and releases the device.
void StopSession(PortSession& session);

// Bodies of the two threads.
void RunEventLoop(std::shared_ptr<PortSession> session);
void RunWriteLoop(std::shared_ptr<PortSession> session);

#pragma once
// Tasks that other threads hand to the GUI thread. Each wakes a hidden
// window, so they run in any message loop, a message box's included; an event
// wakes the application's own loop as well, so that a task is never lost even
// when the message queue is full.
#include <windows.h>

#include <deque>
#include <functional>
#include <mutex>

namespace lunesk {

class GuiTaskQueue {
 public:
  // On the GUI thread, which runs the tasks.
  GuiTaskQueue();
  ~GuiTaskQueue();
  GuiTaskQueue(const GuiTaskQueue&) = delete;
  GuiTaskQueue& operator=(const GuiTaskQueue&) = delete;

  // Any thread; returns at once.
  void Post(std::function<void()> task);
  // Runs the tasks waiting, oldest first, each to its end; one that a task
  // starts meanwhile (through a message box's loop) keeps the order.
  void RunPending();
  // Signalled while tasks may be waiting.
  HANDLE Event() const { return event_; }

 private:
  static LRESULT CALLBACK WakeProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  bool TakeNext(std::function<void()>& task);

  HWND window_;
  HANDLE event_;
  std::mutex lock_;
  std::deque<std::function<void()>> tasks_;
  bool wake_posted_ = false;
};

}  // namespace lunesk

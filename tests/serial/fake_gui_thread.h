#pragma once
// A GUI thread for tests: posted tasks wait in a queue until the test runs
// them on its own thread, so a test decides when (and whether) the GUI
// thread gets to handle a port event.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sys/gui_thread.h"
#include "tests/support/wait.h"

namespace lunesk {

class FakeGuiThread : public GuiThread {
 public:
  using Duration = std::chrono::milliseconds;

  void Post(std::function<void()> task) override;
  // A modal box: `while_shown` runs while it is "open", as the box's loop.
  void ShowException(const std::exception& error) override {
    errors.push_back(error.what());
    if (while_shown) while_shown(errors.back());
  }

  // Waits until a task is queued; false when none comes in time.
  bool WaitForTask(Duration timeout = Duration(5000));
  // Runs tasks as they come until `done` holds; false when time runs out.
  bool RunUntil(const std::function<bool()>& done, Duration timeout = Duration(5000));
  // Runs the tasks queued now.
  void RunPending();
  size_t Pending();

  std::vector<std::string> errors;  // messages handed to the error display
  std::function<void(const std::string&)> while_shown;

 private:
  std::function<void()> Take();
  // Runs one queued task, or waits a little for one to come.
  void RunOneOrWait();

  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace lunesk

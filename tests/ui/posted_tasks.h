#pragma once
// Three tasks handed to the GUI thread the ways the serial port hands them:
// one posted from another thread, and two from the GUI thread itself, one
// delayed by nothing and one by 30 ms. Each platform's test turns its own
// loop until all ran and checks what was noted here.
#include <chrono>
#include <thread>
#include <vector>

#include "platform/sys/gui_thread.h"

namespace lunesk {

class PostedTaskNotes {
 public:
  using Clock = std::chrono::steady_clock;

  // On the GUI thread.
  explicit PostedTaskNotes(GuiThread& gui) {
    gui.PostAfter(std::chrono::milliseconds(30), [this] {
      late_after = Clock::now() - start_;
      Note(2);
    });
    gui.PostAfter(std::chrono::microseconds(0), [this] { Note(1); });
    std::thread([&] { gui.Post([this] { Note(0); }); }).join();
  }
  PostedTaskNotes(const PostedTaskNotes&) = delete;
  PostedTaskNotes& operator=(const PostedTaskNotes&) = delete;

  bool AllRan() const { return ran.size() == 3; }

  std::vector<int> ran;  // 0 posted, 1 not delayed, 2 delayed; in the order they ran
  bool all_on_gui = true;
  Clock::duration late_after{};  // from the posting to the delayed task's run

 private:
  void Note(int task) {
    ran.push_back(task);
    all_on_gui = all_on_gui && std::this_thread::get_id() == gui_thread_;
  }

  const std::thread::id gui_thread_ = std::this_thread::get_id();
  const Clock::time_point start_ = Clock::now();
};

}  // namespace lunesk

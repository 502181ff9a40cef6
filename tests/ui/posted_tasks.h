#pragma once
// A task handed to the GUI thread the way the serial port hands it: posted
// from a thread of its own. Each platform's test turns its own loop until it
// ran and checks what was noted here.
#include <thread>

#include "platform/sys/gui_thread.h"

namespace lunesk {

class PostedTaskNotes {
 public:
  // On the GUI thread.
  explicit PostedTaskNotes(GuiThread& gui) {
    std::thread([&] { gui.Post([this] { Note(); }); }).join();
  }
  PostedTaskNotes(const PostedTaskNotes&) = delete;
  PostedTaskNotes& operator=(const PostedTaskNotes&) = delete;

  bool AllRan() const { return runs == 1; }

  int runs = 0;
  bool all_on_gui = true;

 private:
  void Note() {
    ++runs;
    all_on_gui = all_on_gui && std::this_thread::get_id() == gui_thread_;
  }

  const std::thread::id gui_thread_ = std::this_thread::get_id();
};

}  // namespace lunesk

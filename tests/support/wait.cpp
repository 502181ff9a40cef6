#include "tests/support/wait.h"

#include <thread>

namespace lunesk {

void PauseBriefly() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }

bool Eventually(const std::function<bool()>& done, Deadline deadline, const std::function<void()>& meanwhile) {
  // Checked before anything runs: a step could undo what already holds.
  if (done()) return true;
  while (std::chrono::steady_clock::now() < deadline) {
    meanwhile();
    if (done()) return true;
  }
  return false;
}

}  // namespace lunesk

#pragma once
// Stands in for the look an open takes for other programs holding the
// device, while it lives: for one device that look finds no one, but takes
// until the test lets it go (or kLongest passes, so that a test whose GUI
// thread waits on it fails rather than hangs). Other devices are looked at
// as the machine shows them.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/serial/port_surroundings.h"
#include "platform/serial/posix/port_holders.h"

namespace lunesk {

class SlowHolderScan {
 public:
  static constexpr std::chrono::seconds kLongest{5};

  explicit SlowHolderScan(std::string device) : state_(std::make_shared<State>()) {
    // The state is shared with the scan, which may still be returning on the
    // port's thread after this object has gone.
    before_ = SetHolderScan([state = state_, device = std::move(device),
                             before = InstalledHolderScan()](const std::string& looked_at) -> std::vector<PortHolder> {
      if (looked_at == device) return state->Stall();
      return before ? before(looked_at) : FindOtherHolders(SurroundingsRoot(), looked_at);
    });
  }
  ~SlowHolderScan() {
    Release();
    SetHolderScan(before_);
  }
  SlowHolderScan(const SlowHolderScan&) = delete;
  SlowHolderScan& operator=(const SlowHolderScan&) = delete;

  // The look has begun and is still held up.
  bool Stalled() const {
    const std::lock_guard<std::mutex> hold(state_->lock);
    return state_->stalled > 0;
  }
  // Lets the look (this one and every later one) finish.
  void Release() {
    {
      const std::lock_guard<std::mutex> hold(state_->lock);
      state_->released = true;
    }
    state_->changed.notify_all();
  }

 private:
  struct State {
    std::vector<PortHolder> Stall() {
      std::unique_lock<std::mutex> hold(lock);
      ++stalled;
      changed.wait_for(hold, kLongest, [&] { return released; });
      --stalled;
      return {};
    }
    mutable std::mutex lock;
    std::condition_variable changed;
    int stalled = 0;
    bool released = false;
  };

  std::shared_ptr<State> state_;
  HolderScan before_;
};

}  // namespace lunesk

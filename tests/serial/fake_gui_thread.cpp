#include "tests/serial/fake_gui_thread.h"

#include <algorithm>

namespace lunesk {

void FakeGuiThread::Post(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  posted_.notify_all();
}

void FakeGuiThread::PostAfter(std::chrono::microseconds delay, std::function<void()> task) {
  std::lock_guard<std::mutex> lock(mutex_);
  timed_.push_back({Clock::now() + delay, std::move(task)});
}

void FakeGuiThread::QueueDue() {
  const Clock::time_point now = Clock::now();
  for (auto t = timed_.begin(); t != timed_.end();) {
    if (t->due > now) {
      ++t;
      continue;
    }
    tasks_.push_back(std::move(t->task));
    t = timed_.erase(t);
  }
}

FakeGuiThread::Clock::time_point FakeGuiThread::NextDue(Clock::time_point limit) {
  for (const Timed& t : timed_) limit = std::min(limit, t.due);
  return limit;
}

bool FakeGuiThread::WaitForTask(Duration timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  const Clock::time_point end = Clock::now() + timeout;
  for (;;) {
    QueueDue();
    if (!tasks_.empty()) return true;
    if (Clock::now() >= end) return false;
    posted_.wait_until(lock, NextDue(end));
  }
}

std::function<void()> FakeGuiThread::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  QueueDue();
  if (tasks_.empty()) return nullptr;
  std::function<void()> task = std::move(tasks_.front());
  tasks_.pop_front();
  return task;
}

void FakeGuiThread::RunPending() {
  for (size_t n = Pending(); n > 0; --n)
    if (std::function<void()> task = Take()) task();
}

size_t FakeGuiThread::Pending() {
  std::lock_guard<std::mutex> lock(mutex_);
  QueueDue();
  return tasks_.size();
}

bool FakeGuiThread::RunUntil(const std::function<bool()>& done, Duration timeout) {
  return Eventually(done, timeout, [this] { RunOneOrWait(); });
}

void FakeGuiThread::RunOneOrWait() {
  if (std::function<void()> task = Take()) {
    task();
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  const Clock::time_point until = NextDue(Clock::now() + Duration(10));
  posted_.wait_until(lock, until, [&] { return !tasks_.empty(); });
}

}  // namespace lunesk

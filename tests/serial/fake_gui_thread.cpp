/*
 * Tasks cross from any posting thread to the one running them through a deque guarded by one
 * mutex; each is taken out under the lock but runs after its release, so it can post again without
 * deadlock.
 */
#include "tests/serial/fake_gui_thread.h"

namespace lunesk {

void FakeGuiThread::Post(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  posted_.notify_all();
}

bool FakeGuiThread::WaitForTask(Duration timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  return posted_.wait_for(lock, timeout, [&] { return !tasks_.empty(); });
}

std::function<void()> FakeGuiThread::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (tasks_.empty()) return nullptr;
  std::function<void()> task = std::move(tasks_.front());
  tasks_.pop_front();
  return task;
}

void FakeGuiThread::RunPending() {
  // The count is read once, so tasks posted by running ones wait for a later call: with 2 queued
  // and one posting another, 2 run and 1 stays.
  for (size_t n = Pending(); n > 0; --n)
    if (std::function<void()> task = Take()) task();
}

size_t FakeGuiThread::Pending() {
  std::lock_guard<std::mutex> lock(mutex_);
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
  posted_.wait_for(lock, Duration(10), [&] { return !tasks_.empty(); });
}

}  // namespace lunesk

#pragma once
// Tasks handed to the GUI thread from other threads, as events posted to an
// object of the GUI thread, run in the order they were posted. Each hand-over
// is also marked on an atomic counter: the race checker cannot see the locks
// inside the toolkit's event queue, and would otherwise take the task's
// memory, written by one thread and read by the other, for a data race.
#include <QObject>
#include <atomic>
#include <functional>

class QEvent;

namespace lunesk {

class PostedTasks : public QObject {
 public:
  // From any thread.
  void Post(std::function<void()> task);

 protected:
  bool event(QEvent* event) override;

 private:
  std::atomic<unsigned> handed_over_{0};
};

}  // namespace lunesk

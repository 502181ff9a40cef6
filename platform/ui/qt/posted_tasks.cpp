/*
 * Carries a task inside a Qt event to the thread the receiving object lives in, where event() runs
 * it.
 */
#include "platform/ui/qt/posted_tasks.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

namespace lunesk {

namespace {

const QEvent::Type kTaskEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class TaskEvent : public QEvent {
 public:
  explicit TaskEvent(std::function<void()> task) : QEvent(kTaskEvent), task_(std::move(task)) {}
  void Run() const { task_(); }

 private:
  std::function<void()> task_;
};

}  // namespace

void PostedTasks::Post(std::function<void()> task) {
  auto* event = new TaskEvent(std::move(task));
  // Counted before posting, so that the load in event() finds this release and, with it, the
  // task's memory as written here.
  handed_over_.fetch_add(1, std::memory_order_release);
  // From here the event belongs to Qt's queue, which deletes it after delivery.
  QCoreApplication::postEvent(this, event);
}

bool PostedTasks::event(QEvent* event) {
  // Before the event is looked at: it may come from another thread.
  handed_over_.load(std::memory_order_acquire);
  if (event->type() != kTaskEvent) return QObject::event(event);
  static_cast<TaskEvent*>(event)->Run();
  return true;
}

}  // namespace lunesk

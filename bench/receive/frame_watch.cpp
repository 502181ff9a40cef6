#include "bench/receive/frame_watch.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <utility>

namespace lunesk {

FrameWatch::FrameWatch(QObject* terminal, std::function<void()> painted) : painted_(std::move(painted)) {
  // The text is painted on the scroll area's viewport.
  auto* area = qobject_cast<QAbstractScrollArea*>(terminal);
  (area ? static_cast<QObject*>(area->viewport()) : terminal)->installEventFilter(this);
}

bool FrameWatch::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Paint) painted_();
  return false;
}

}  // namespace lunesk

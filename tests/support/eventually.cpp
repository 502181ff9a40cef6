/*
 * Turns Qt's event loop once, sending deferred deletions explicitly because processEvents may
 * leave them pending.
 */
#include "tests/support/eventually.h"

#include <QCoreApplication>
#include <QEvent>

namespace lunesk {

void TurnEventLoop() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  PauseBriefly();
}

}  // namespace lunesk

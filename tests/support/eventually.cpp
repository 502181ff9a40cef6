#include "tests/support/eventually.h"

#include <QCoreApplication>
#include <QEvent>

void TurnEventLoop() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  PauseBriefly();
}

/*
 * A timer looks for an open popup every 10 ms, so the menu is answered even while its own event
 * loop holds up the test.
 */
#include "tests/support/context_menu_answer.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace lunesk {

ContextMenuAnswer::ContextMenuAnswer(Qt::Key key) : key_(key) {
  poll_.setInterval(10);
  QObject::connect(&poll_, &QTimer::timeout, [this] { AnswerOpenMenu(); });
  poll_.start();
}

void ContextMenuAnswer::AnswerOpenMenu() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return;
  // Stopped first, so that events handled during the key press cannot start a second answer.
  poll_.stop();
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator()) items_ << action->text();
  }
  QTest::keyClick(menu, key_);
  if (menu->isVisible()) menu->close();
}

}  // namespace lunesk

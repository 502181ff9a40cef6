#pragma once
// Answers the next popup menu as a user does: once it is open, notes its
// items and presses a key in it. A menu with no item for the key is closed,
// so that the test fails rather than waits for ever.
#include <QStringList>
#include <QTimer>
#include <Qt>

namespace lunesk {

class ContextMenuAnswer {
 public:
  // Watches for the menu from now on; open it after this.
  explicit ContextMenuAnswer(Qt::Key key);

  bool Answered() const { return !poll_.isActive(); }
  const QStringList& Items() const { return items_; }

 private:
  void AnswerOpenMenu();

  Qt::Key key_;
  QTimer poll_;
  QStringList items_;
};

}  // namespace lunesk

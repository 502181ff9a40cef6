#pragma once
// Ctrl+C (or Ctrl+Insert) in any of the program's message boxes puts the
// box's whole text on the clipboard, laid out as Windows lays it out:
// caption, text and buttons between rules. Watching the application's keys
// catches every box, however it was made.
#include <QObject>

namespace lunesk {

class MessageBoxCopy : public QObject {
 public:
  // Watches the keys of every window of the running application.
  MessageBoxCopy();
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace lunesk

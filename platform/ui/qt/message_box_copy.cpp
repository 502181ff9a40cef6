#include "platform/ui/qt/message_box_copy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <algorithm>

namespace lunesk {

namespace {

bool IsCopyKey(const QKeyEvent& key) {
  if (key.matches(QKeySequence::Copy)) return true;
  const bool ctrl = (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
  return ctrl && (key.key() == Qt::Key_C || key.key() == Qt::Key_Insert);
}

// The buttons left to right as shown, without their mnemonic marks ("&Yes").
QString ButtonRow(const QMessageBox& box) {
  QList<QAbstractButton*> buttons = box.buttons();
  std::stable_sort(buttons.begin(), buttons.end(),
                   [](const QAbstractButton* a, const QAbstractButton* b) { return a->x() < b->x(); });
  static const QRegularExpression mnemonic(QStringLiteral("&(.)"));
  QStringList texts;
  for (const QAbstractButton* button : buttons) {
    if (button->isVisible()) texts << QString(button->text()).replace(mnemonic, QStringLiteral("\\1"));
  }
  return texts.join(QStringLiteral("   "));
}

// "---------------------------\nLunesk\n---------------------------\n<text>\n"
// and so on: caption, text, any further text, and the buttons.
QString WholeBoxText(const QMessageBox& box) {
  const QString rule = QStringLiteral("---------------------------\n");
  QString text = rule + box.windowTitle() + u'\n' + rule + box.text() + u'\n' + rule;
  if (!box.informativeText().isEmpty()) text += box.informativeText() + u'\n' + rule;
  return text + ButtonRow(box) + u'\n' + rule;
}

}  // namespace

MessageBoxCopy::MessageBoxCopy() { QCoreApplication::instance()->installEventFilter(this); }

bool MessageBoxCopy::eventFilter(QObject* watched, QEvent* event) {
  // Only widgets' events are looked at: the tasks the serial threads post
  // come to a plain object, and are theirs to read first.
  if (!watched->isWidgetType() || event->type() != QEvent::KeyPress) return false;
  if (!IsCopyKey(*static_cast<QKeyEvent*>(event))) return false;
  const auto* box = qobject_cast<const QMessageBox*>(static_cast<QWidget*>(watched)->window());
  if (!box) return false;
  // A part of the text the user has selected is copied as it is.
  if (const auto* label = qobject_cast<const QLabel*>(watched); label && label->hasSelectedText()) return false;
  QGuiApplication::clipboard()->setText(WholeBoxText(*box));
  return true;
}

}  // namespace lunesk

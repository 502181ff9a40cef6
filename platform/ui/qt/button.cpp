/*
 * A push button whose clicks, by mouse, Space or Enter, arrive through Qt's clicked signal at
 * Click, which runs OnClick by way of RunHandler. An event filter owned by the button adds the
 * Enter key.
 */
#include "platform/ui/button.h"

#include <QKeyEvent>
#include <QPushButton>

#include "platform/ui/dispatcher.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/win_control.h"

namespace lunesk {

namespace {

// A focused button clicks on Enter as on Space, without being the window's
// default button.
class EnterClicks : public QObject {
 public:
  explicit EnterClicks(QPushButton* button) : QObject(button), button_(button) { button->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Shift and the keypad flag are not in the mask, so Shift+Enter and the keypad's Enter click
    // too.
    if (!enter || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return false;
    // click() does nothing on a disabled button and otherwise emits clicked, so OnClick runs just
    // as for the mouse.
    button_->click();
    return true;
  }

 private:
  QPushButton* button_;
};

}  // namespace

TButton::TButton(TWinControl* parent) : TControl(parent, new QPushButton(parent->Widget())) {
  auto* button = static_cast<QPushButton*>(Widget());
  // Either property would let a dialog press this button on Enter while another control has the
  // focus.
  button->setAutoDefault(false);
  button->setDefault(false);
  new EnterClicks(button);
  QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
}

std::string TButton::Caption() const { return FromQString(static_cast<QPushButton*>(Widget())->text()); }
void TButton::SetCaption(const std::string& caption) {
  static_cast<QPushButton*>(Widget())->setText(ToQString(caption));
}

void TButton::Click() {
  if (OnClick) RunHandler([this] { OnClick(this); });
}

}  // namespace lunesk

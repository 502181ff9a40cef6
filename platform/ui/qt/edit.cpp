/*
 * A one-line text box on QLineEdit with two event filters in front of it: one turns mouse releases
 * into OnClick, the other shows typed keys to OnKeyPress before the line takes them. SetText and
 * Clear change the text directly and raise neither.
 */
#include "platform/ui/edit.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <limits>

#include "platform/ui/dispatcher.h"
#include "platform/ui/qt/key_press.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/win_control.h"

namespace lunesk {

namespace {

// A click is a left button pressed and released over the box.
class ClickFilter : public QObject {
 public:
  ClickFilter(QWidget* target, TEdit* edit) : QObject(target), edit_(edit) { target->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    // Qt sends the release to the widget that got the press, so a drag ending outside the box
    // arrives here too; the rectangle test drops it.
    if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint()) && edit_->OnClick) {
      RunHandler([this] { edit_->OnClick(edit_); });
    }
    return false;
  }

 private:
  TEdit* edit_;
};

}  // namespace

TEdit::TEdit(TWinControl* parent) : TControl(parent, new QLineEdit(parent->Widget())) {
  auto* line = static_cast<QLineEdit*>(Widget());
  new ClickFilter(line, this);
  // insert() replaces the selection and respects the maximum length, as typing does.
  line->installEventFilter(new KeyPressFilter(
      line, this, OnKeyPress, [line](unsigned char key) { line->insert(ToQString(std::string(1, char(key)))); }));
  // Lifts QLineEdit's own default limit of 32767 characters.
  SetMaxLength(0);
}

std::string TEdit::Text() const { return FromQString(static_cast<QLineEdit*>(Widget())->text()); }
void TEdit::SetText(const std::string& text) { static_cast<QLineEdit*>(Widget())->setText(ToQString(text)); }
void TEdit::Clear() { static_cast<QLineEdit*>(Widget())->clear(); }

void TEdit::SetMaxLength(int length) {
  max_length_ = length;
  // Passed on as it is, 0 would leave room for no characters at all.
  static_cast<QLineEdit*>(Widget())->setMaxLength(length > 0 ? length : std::numeric_limits<int>::max());
}

}  // namespace lunesk

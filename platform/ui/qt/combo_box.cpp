#include "platform/ui/combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "platform/ui/dispatcher.h"
#include "platform/ui/qt/key_press.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/win_control.h"

namespace lunesk {

namespace {

// While the list of an editable box is dropped down, typing goes on into the
// box's text: typed characters are handed to the box, as if it had kept the
// keyboard. Enter and Escape stay with the list, which they pick from and close.
class TypingIntoText : public QObject {
 public:
  explicit TypingIntoText(QComboBox* box) : QObject(box), box_(box) { box->view()->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const std::optional<unsigned char> typed = TranslateKey(*static_cast<QKeyEvent*>(event));
    if (!typed || *typed == 13 || *typed == 27) return false;
    QCoreApplication::sendEvent(box_, event);
    return true;
  }

 private:
  QComboBox* box_;
};

QComboBox* Box(const TComboBox& control) { return static_cast<QComboBox*>(control.Widget()); }

}  // namespace

TComboBox::TComboBox(TWinControl* parent, TComboBoxStyle style)
    : TControl(parent, new QComboBox(parent->Widget())), style_(style) {
  QComboBox* box = Box(*this);
  box->setEditable(style == csDropDown);
  box->setInsertPolicy(QComboBox::NoInsert);
  QObject::connect(box, &QComboBox::activated, [this] { Change(); });
  // The box itself holds the focus, also when editable: it hands keys to its
  // text straight, past any filter there, so typed keys are taken at the box.
  if (QLineEdit* line = box->lineEdit()) {
    line->setCompleter(nullptr);  // a typed digit must stay what was typed
    QObject::connect(line, &QLineEdit::textEdited, [this] { Change(); });
    box->installEventFilter(new KeyPressFilter(
        box, this, OnKeyPress, [line](unsigned char key) { line->insert(ToQString(std::string(1, char(key)))); }));
    new TypingIntoText(box);
  } else {
    auto* filter = new KeyPressFilter(box, this, OnKeyPress, [](unsigned char) {});
    box->installEventFilter(filter);
    // The list opens as the user types into the box; the typed key itself
    // still picks the matching item.
    filter->after_typed = [this, box](unsigned char key) {
      if (ListActionFor(key, box->view()->isVisible(), auto_drop_down_) == ListAction::kOpen)
        QTimer::singleShot(0, box, [box] { box->showPopup(); });
    };
    // Keys typed while the list is open go to the list, and are typed keys all the same.
    box->view()->installEventFilter(new KeyPressFilter(box->view(), this, OnKeyPress, [](unsigned char) {}));
  }
}

void TComboBox::Change() {
  if (OnChange) RunHandler([this] { OnChange(this); });
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
  Box(*this)->clear();
  for (const std::string& item : items) Box(*this)->addItem(ToQString(item));
}

std::vector<std::string> TComboBox::Items() const {
  std::vector<std::string> items;
  for (int i = 0; i < Box(*this)->count(); ++i) items.push_back(FromQString(Box(*this)->itemText(i)));
  return items;
}

int TComboBox::ItemIndex() const { return Box(*this)->currentIndex(); }

void TComboBox::SetItemIndex(int index) {
  Box(*this)->setCurrentIndex(index >= 0 && index < Box(*this)->count() ? index : -1);
}

std::string TComboBox::Text() const { return FromQString(Box(*this)->currentText()); }

void TComboBox::SetText(const std::string& text) {
  if (Box(*this)->isEditable()) {
    Box(*this)->setEditText(ToQString(text));
  } else {
    Box(*this)->setCurrentIndex(Box(*this)->findText(ToQString(text)));
  }
}

}  // namespace lunesk

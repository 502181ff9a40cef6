#include "platform/ui/combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "platform/ui/dispatcher.h"
#include "platform/ui/key_press.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/win_control.h"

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

}  // namespace

TComboBox::TComboBox(TWinControl* parent, TComboBoxStyle style)
    : TControl(parent, new QComboBox(parent->Widget())), style_(style) {
  QComboBox* box = Box();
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
    filter->after_typed = [this, box] {
      if (auto_drop_down_) QTimer::singleShot(0, box, [box] { box->showPopup(); });
    };
    // Keys typed while the list is open go to the list, and are typed keys all the same.
    box->view()->installEventFilter(new KeyPressFilter(box->view(), this, OnKeyPress, [](unsigned char) {}));
  }
}

QComboBox* TComboBox::Box() const { return static_cast<QComboBox*>(Widget()); }

void TComboBox::Change() {
  if (OnChange) RunHandler([this] { OnChange(this); });
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
  Box()->clear();
  for (const std::string& item : items) Box()->addItem(ToQString(item));
}

std::vector<std::string> TComboBox::Items() const {
  std::vector<std::string> items;
  for (int i = 0; i < Box()->count(); ++i) items.push_back(FromQString(Box()->itemText(i)));
  return items;
}

int TComboBox::ItemIndex() const { return Box()->currentIndex(); }

void TComboBox::SetItemIndex(int index) { Box()->setCurrentIndex(index >= 0 && index < Box()->count() ? index : -1); }

std::string TComboBox::Text() const { return FromQString(Box()->currentText()); }

void TComboBox::SetText(const std::string& text) {
  if (Box()->isEditable()) {
    Box()->setEditText(ToQString(text));
  } else {
    Box()->setCurrentIndex(Box()->findText(ToQString(text)));
  }
}

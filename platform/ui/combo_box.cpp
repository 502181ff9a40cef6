#include "platform/ui/combo_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "platform/ui/dispatcher.h"
#include "platform/ui/key_press.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/win_control.h"

TComboBox::TComboBox(TWinControl* parent, TComboBoxStyle style)
    : TControl(parent, new QComboBox(parent->Widget())), style_(style) {
  QComboBox* box = Box();
  box->setEditable(style == csDropDown);
  box->setInsertPolicy(QComboBox::NoInsert);
  QObject::connect(box, &QComboBox::activated, [this] { Change(); });
  if (QLineEdit* line = box->lineEdit()) {
    line->setCompleter(nullptr);  // a typed digit must stay what was typed
    QObject::connect(line, &QLineEdit::textEdited, [this] { Change(); });
    new KeyPressFilter(line, this, OnKeyPress,
                       [line](unsigned char key) { line->insert(ToQString(std::string(1, char(key)))); });
  } else {
    auto* filter = new KeyPressFilter(box, this, OnKeyPress, [](unsigned char) {});
    // The list opens as the user types into the box; the typed key itself
    // still picks the matching item.
    filter->after_typed = [this, box] {
      if (auto_drop_down_) QTimer::singleShot(0, box, [box] { box->showPopup(); });
    };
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

void TComboBox::SetItemIndex(int index) {
  Box()->setCurrentIndex(index >= 0 && index < Box()->count() ? index : -1);
}

std::string TComboBox::Text() const { return FromQString(Box()->currentText()); }

void TComboBox::SetText(const std::string& text) {
  if (Box()->isEditable()) {
    Box()->setEditText(ToQString(text));
  } else {
    Box()->setCurrentIndex(Box()->findText(ToQString(text)));
  }
}

/*
 * Wraps a Qt push button. The widget's clicked signal and calls from code meet in Click, which
 * passes OnClick through RunHandler; the caption is kept only in the widget.
 */
#include "platform/ui/button.h"

#include <QPushButton>

#include "platform/ui/dispatcher.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/win_control.h"

TButton::TButton(TWinControl* parent) : TControl(parent, new QPushButton(parent->Widget())) {
  auto* button = static_cast<QPushButton*>(Widget());
  // Qt makes buttons in a dialog auto-default, and Enter pressed in another field could then click
  // one.
  button->setAutoDefault(false);
  button->setDefault(false);
  QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
}

std::string TButton::Caption() const { return FromQString(static_cast<QPushButton*>(Widget())->text()); }
void TButton::SetCaption(const std::string& caption) {
  static_cast<QPushButton*>(Widget())->setText(ToQString(caption));
}

void TButton::Click() {
  if (OnClick) RunHandler([this] { OnClick(this); });
}

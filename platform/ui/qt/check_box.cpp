/*
 * A check box that copies Qt's toggled state into checked_ and then runs OnClick. SetChecked goes
 * through the same signal, so a change made by code raises OnClick too.
 */
#include "platform/ui/check_box.h"

#include <QCheckBox>

#include "platform/ui/dispatcher.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/win_control.h"

namespace lunesk {

TCheckBox::TCheckBox(TWinControl* parent) : TControl(parent, new QCheckBox(parent->Widget())) {
  QObject::connect(static_cast<QCheckBox*>(Widget()), &QCheckBox::toggled, [this](bool on) {
    // Stored before the handler runs, so that OnClick sees the new state.
    checked_ = on;
    if (OnClick) RunHandler([this] { OnClick(this); });
  });
}

std::string TCheckBox::Caption() const { return FromQString(static_cast<QCheckBox*>(Widget())->text()); }
void TCheckBox::SetCaption(const std::string& caption) {
  static_cast<QCheckBox*>(Widget())->setText(ToQString(caption));
}

// Setting the state the box already has emits no toggled, and OnClick stays silent.
void TCheckBox::SetChecked(bool checked) { static_cast<QCheckBox*>(Widget())->setChecked(checked); }

}  // namespace lunesk

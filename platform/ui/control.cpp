// What a control does the same way on every platform.
#include "platform/ui/control.h"

#include "platform/ui/win_control.h"

namespace lunesk {

TControl::~TControl() {
  if (parent_) parent_->RemoveChild(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  Place(left, top, width, height);
  if (parent_ && align_ != alNone) parent_->Realign();
}

void TControl::SetAlign(TAlign align) {
  align_ = align;
  if (parent_) parent_->Realign();
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  ShowEnabledState();
}

bool TControl::ShownEnabled() const { return enabled_ && (!parent_ || parent_->ShownEnabled()); }

// The platforms differ here: one greys the controls inside a disabled
// window by itself, the other does not; so each control is told its state.
void TControl::ShowEnabledState() {
  ShowEnabled(ShownEnabled());
  if (const auto* holder = dynamic_cast<const TWinControl*>(this)) {
    for (TControl* child : holder->Controls()) child->ShowEnabledState();
  }
}

void TControl::SetColor(TColor color) {
  color_ = color;
  ApplyColor();
}

}  // namespace lunesk

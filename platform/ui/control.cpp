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

void TControl::SetColor(TColor color) {
  color_ = color;
  ApplyColor();
}

}  // namespace lunesk

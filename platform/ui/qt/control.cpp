// A control on Qt: a widget, placed, shown and coloured.
#include "platform/ui/control.h"

#include <QWidget>

#include "platform/ui/qt/background_fill.h"
#include "platform/ui/qt/color.h"
#include "platform/ui/win_control.h"

namespace lunesk {

// A control without a parent, such as a form, is neither registered nor shown here. With one,
// show() is needed because Qt keeps a child hidden when it is added to a parent already on screen.
TControl::TControl(TWinControl* parent, NativeControl widget) : parent_(parent), widget_(widget) {
  if (parent_) {
    parent_->AddChild(this);
    widget_->show();
  }
}

void TControl::Place(int left, int top, int width, int height) { widget_->setGeometry(left, top, width, height); }

int TControl::Left() const { return widget_->x(); }
int TControl::Top() const { return widget_->y(); }
int TControl::Width() const { return widget_->width(); }
int TControl::Height() const { return widget_->height(); }

void TControl::ShowEnabled(bool enabled) { widget_->setEnabled(enabled); }
// True only while the ancestors are shown too: on a window not yet shown this is false even after
// SetVisible(true).
bool TControl::Visible() const { return widget_->isVisible(); }
void TControl::SetVisible(bool visible) { widget_->setVisible(visible); }

void TControl::ApplyColor() { FillBackground(widget_, ToQColor(color_)); }

// Labels and bevels set Qt::NoFocus, so a form looking for its first control to focus passes over
// them.
bool TControl::CanFocus() const { return widget_->focusPolicy() != Qt::NoFocus && ShownEnabled(); }
void TControl::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }
bool TControl::Focused() const { return widget_->hasFocus(); }

}  // namespace lunesk

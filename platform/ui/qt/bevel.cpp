/*
 * Draws a decorative frame that takes neither keyboard focus nor mouse clicks, so the controls it
 * surrounds work as if it were not there.
 */
#include "platform/ui/bevel.h"

#include <QFrame>

#include "platform/ui/win_control.h"

namespace lunesk {

TBevel::TBevel(TWinControl* parent) : TControl(parent, new QFrame(parent->Widget())) {
  Widget()->setFocusPolicy(Qt::NoFocus);
  // Clicks on the frame or in the empty space inside it go to the parent beneath.
  Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
  Widget()->lower();  // drawn beneath the controls it frames
  SetShape(bsBox, bvLowered);
}

void TBevel::SetShape(TBevelShape shape, TBevelCut style) {
  shape_ = shape;
  style_ = style;
  auto* frame = static_cast<QFrame*>(Widget());
  frame->setFrameStyle((shape == bsBox ? QFrame::Panel : QFrame::Box) |
                       (style == bvRaised ? QFrame::Raised : QFrame::Sunken));
  frame->setLineWidth(1);
}

}  // namespace lunesk

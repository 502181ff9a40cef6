/*
 * Builds a panel on a QFrame, whose frame style draws the bevel, and lays the children out again
 * when the bevel changes.
 */
#include "platform/ui/panel.h"

#include <QFrame>

#include "platform/ui/win_control.h"

namespace lunesk {

namespace {
QFrame* NewPanelFrame(TWinControl* parent) {
  auto* frame = new QFrame(parent ? parent->Widget() : nullptr);
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  frame->setLineWidth(1);
  frame->setFocusPolicy(Qt::NoFocus);
  return frame;
}
}  // namespace

TPanel::TPanel(TWinControl* parent) : TWinControl(parent, NewPanelFrame(parent)) { ApplyColor(); }

void TPanel::SetBevelOuter(TBevelCut cut) {
  bevel_ = cut;
  // The cast relies on the constructor, which gives the base a QFrame from NewPanelFrame.
  auto* frame = static_cast<QFrame*>(Widget());
  if (cut == bvNone) {
    frame->setFrameStyle(QFrame::NoFrame);
  } else {
    frame->setFrameStyle(QFrame::Panel | (cut == bvRaised ? QFrame::Raised : QFrame::Sunken));
  }
  Realign();
}

}  // namespace lunesk

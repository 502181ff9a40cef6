/*
 * A caption that lets clicks through to what lies beneath it and fits its width to its text.
 */
#include "platform/ui/label.h"

#include <QLabel>

#include "platform/ui/qt/qt_text.h"
#include "platform/ui/win_control.h"

namespace lunesk {

TLabel::TLabel(TWinControl* parent) : TControl(parent, new QLabel(parent->Widget())) {
  Widget()->setFocusPolicy(Qt::NoFocus);
  Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

std::string TLabel::Caption() const { return FromQString(static_cast<QLabel*>(Widget())->text()); }
void TLabel::SetCaption(const std::string& caption) {
  auto* label = static_cast<QLabel*>(Widget());
  label->setText(ToQString(caption));
  // The height stays as placed, but a width given by Place lasts only until the next SetCaption.
  label->resize(label->sizeHint().width(), label->height());
}

}  // namespace lunesk

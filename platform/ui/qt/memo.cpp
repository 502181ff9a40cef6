/*
 * Hosts a TerminalView as a control and sets its font and colours. Both colours travel in the
 * widget's palette, so SetFont ends in ApplyColor.
 */
#include "platform/ui/memo.h"

#include "platform/ui/qt/color.h"
#include "platform/ui/qt/fonts.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/terminal/qt/terminal_view.h"
#include "platform/ui/win_control.h"

namespace lunesk {

TMemo::TMemo(TWinControl* parent) : TControl(parent, new TerminalView(parent->Widget())) {
  view_ = static_cast<TerminalView*>(Widget());
  Widget()->setFocusPolicy(Qt::StrongFocus);
  HookView();
}

void TMemo::SetFont(const std::string& family, int pixel_height, TColor color) {
  QFont font = TerminalFont();
  // "Courier" keeps the family TerminalFont() picked, which may be an installed substitute;
  // another name replaces it.
  if (family != "Courier") font.setFamily(ToQString(family));
  font.setPixelSize(pixel_height);
  Widget()->setFont(font);
  font_color_ = color;
  ApplyColor();
}

std::string TMemo::FontName() const { return FromQString(Widget()->font().family()); }
int TMemo::FontPixelHeight() const { return Widget()->font().pixelSize(); }

void TMemo::ApplyColor() {
  // Starts from the current palette so that roles other than Base and Text keep their colours.
  QPalette palette = Widget()->palette();
  palette.setColor(QPalette::Base, ToQColor(Color()));
  palette.setColor(QPalette::Text, ToQColor(font_color_));
  Widget()->setPalette(palette);
}

}  // namespace lunesk

#include "platform/ui/terminal/qt/terminal_scroll_bar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace lunesk {

void TerminalScrollBar::Set(int maximum, int page_step, int value) {
  // A refresh that moved nothing costs no style queries and no slider signals.
  if (minimum() == 0 && this->maximum() == maximum && pageStep() == page_step && singleStep() == 1 &&
      this->value() == value) {
    return;
  }
  const Look before = CurrentLook();
  setting_ = true;
  setRange(0, maximum);
  setPageStep(page_step);
  setSingleStep(1);
  setValue(value);
  setting_ = false;
  if (CurrentLook() != before) QScrollBar::sliderChange(SliderValueChange);
}

void TerminalScrollBar::sliderChange(SliderChange change) {
  if (setting_) return;  // Set() repaints once at the end, if need be
  QScrollBar::sliderChange(change);
}

TerminalScrollBar::Look TerminalScrollBar::CurrentLook() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect handle = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  return {handle, value() == minimum(), value() == maximum()};
}

}  // namespace lunesk

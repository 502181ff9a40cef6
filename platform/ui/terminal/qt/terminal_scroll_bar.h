#pragma once
// The terminal's scroll bar. While text streams in, the view sets its range
// and value on every refresh; with many rows the handle then moves by less
// than a pixel, so the bar repaints only when what it shows has changed.
#include <QRect>
#include <QScrollBar>

namespace lunesk {

class TerminalScrollBar : public QScrollBar {
 public:
  explicit TerminalScrollBar(QWidget* parent = nullptr) : QScrollBar(Qt::Vertical, parent) {}

  // Range 0..maximum, a single step of 1, the page step and the value, with
  // one repaint at most.
  void Set(int maximum, int page_step, int value);

 protected:
  void sliderChange(SliderChange change) override;

 private:
  struct Look {
    QRect handle;
    bool at_minimum = false;  // some styles grey out the arrow of an end reached
    bool at_maximum = false;
    bool operator==(const Look&) const = default;
  };
  Look CurrentLook() const;

  bool setting_ = false;
};

}  // namespace lunesk

#pragma once
// Watches the terminal area's paints: a byte is on the screen from the
// first paint after it reached the store.
#include <QObject>
#include <functional>

class QEvent;

namespace lunesk {

class FrameWatch : public QObject {
 public:
  // `terminal`: the terminal area's widget; `painted` runs at each of its paints.
  FrameWatch(QObject* terminal, std::function<void()> painted);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> painted_;
};

}  // namespace lunesk

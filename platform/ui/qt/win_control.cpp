// A holder on Qt: its widget's size, and a watch on it for re-aligning.
#include "platform/ui/win_control.h"

#include <QEvent>
#include <QWidget>

namespace lunesk {

namespace {

// Re-lays out the aligned children whenever the holder changes size.
class ResizeWatcher : public QObject {
 public:
  ResizeWatcher(QWidget* widget, TWinControl* owner) : QObject(widget), owner_(owner) {
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) owner_->Realign();
    return false;
  }

 private:
  TWinControl* owner_;
};

}  // namespace

TWinControl::TWinControl(TWinControl* parent, NativeControl widget) : TControl(parent, widget) {
  new ResizeWatcher(widget, this);
}

int TWinControl::ClientWidth() const { return Widget()->width(); }
int TWinControl::ClientHeight() const { return Widget()->height(); }

}  // namespace lunesk

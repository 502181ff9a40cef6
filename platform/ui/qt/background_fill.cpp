#include "platform/ui/qt/background_fill.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace lunesk {

namespace {

// Paints the colour as each paint of the widget begins, before the widget's
// own paint and its children's.
class BackgroundFiller : public QObject {
 public:
  explicit BackgroundFiller(QWidget* widget) : QObject(widget), widget_(widget) { widget->installEventFilter(this); }

  void SetColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    widget_->update();
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      QPainter painter(widget_);
      painter.fillRect(static_cast<QPaintEvent*>(event)->rect(), color_);
    }
    return false;
  }

 private:
  QWidget* widget_;
  QColor color_;
};

BackgroundFiller* FillerOf(QWidget* widget) {
  for (QObject* child : widget->children())
    if (auto* filler = dynamic_cast<BackgroundFiller*>(child)) return filler;
  return new BackgroundFiller(widget);
}

}  // namespace

void FillBackground(QWidget* widget, const QColor& color) { FillerOf(widget)->SetColor(color); }

}  // namespace lunesk

#include "platform/ui/win_control.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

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

TWinControl::TWinControl(TWinControl* parent, QWidget* widget) : TControl(parent, widget) {
  new ResizeWatcher(widget, this);
}

TWinControl::~TWinControl() {
  while (!children_.empty()) {
    TControl* child = children_.back();
    children_.pop_back();
    child->parent_ = nullptr;
    delete child;
  }
}

void TWinControl::RemoveChild(TControl* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

int TWinControl::ClientWidth() const { return Widget()->width(); }
int TWinControl::ClientHeight() const { return Widget()->height(); }

void TWinControl::Realign() {
  const int border = BorderWidth();
  int left = border, top = border;
  int right = ClientWidth() - border, bottom = ClientHeight() - border;
  // Hidden widgets get their resize events only when shown, so holders
  // inside are laid out here directly.
  auto place = [](TControl* c, int l, int t, int w, int h) {
    c->Widget()->setGeometry(l, t, std::max(w, 0), std::max(h, 0));
    if (auto* holder = dynamic_cast<TWinControl*>(c)) holder->Realign();
  };
  for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : children_) {
      if (c->Align() != pass) continue;
      const int h = c->Height(), w = c->Width();
      switch (pass) {
        case alTop:
          place(c, left, top, right - left, h);
          top += h;
          break;
        case alBottom:
          place(c, left, bottom - h, right - left, h);
          bottom -= h;
          break;
        case alLeft:
          place(c, left, top, w, bottom - top);
          left += w;
          break;
        case alRight:
          place(c, right - w, top, w, bottom - top);
          right -= w;
          break;
        default:
          place(c, left, top, right - left, bottom - top);
          break;
      }
    }
  }
}

std::vector<TControl*> TWinControl::TabSequence() const {
  std::vector<TControl*> ordered;
  for (TControl* c : children_) {
    if (c->TabOrder() >= 0) ordered.push_back(c);
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
  std::vector<TControl*> sequence;
  for (TControl* c : ordered) {
    if (auto* holder = dynamic_cast<TWinControl*>(c); holder && !holder->Controls().empty()) {
      for (TControl* inner : holder->TabSequence()) sequence.push_back(inner);
    } else {
      sequence.push_back(c);
    }
  }
  return sequence;
}

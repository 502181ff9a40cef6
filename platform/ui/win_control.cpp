// What a holder does the same way on every platform: owning its children,
// placing the aligned ones, and ordering them for Tab.
#include "platform/ui/win_control.h"

#include <algorithm>

namespace lunesk {

TWinControl::~TWinControl() {
  while (!children_.empty()) {
    TControl* child = children_.back();
    children_.pop_back();
    child->parent_ = nullptr;
    delete child;
  }
}

// A control placed in a disabled holder shows disabled from the start.
void TWinControl::AddChild(TControl* child) {
  children_.push_back(child);
  if (!ShownEnabled()) child->ShowEnabledState();
}

void TWinControl::RemoveChild(TControl* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void TWinControl::Realign() {
  const int border = BorderWidth();
  int left = border, top = border;
  int right = ClientWidth() - border, bottom = ClientHeight() - border;
  // Hidden holders may learn of their new size only when shown, so holders
  // inside are laid out here directly.
  auto place = [](TControl* c, int l, int t, int w, int h) {
    c->Place(l, t, std::max(w, 0), std::max(h, 0));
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

}  // namespace lunesk

#include "platform/ui/qt/key_press.h"

#include <QKeyEvent>

namespace lunesk {

KeyPressFilter::KeyPressFilter(QObject* owner, TObject* sender, const TKeyPressEvent& handler,
                               std::function<void(unsigned char)> insert)
    : QObject(owner), sender_(sender), handler_(handler), insert_(std::move(insert)) {}

bool KeyPressFilter::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  return Handle(*static_cast<QKeyEvent*>(event));
}

bool KeyPressFilter::Handle(QKeyEvent& event) {
  const std::optional<unsigned char> typed = TranslateKey(event);
  if (!typed || (*typed == 13 && !takes_enter)) return false;
  const KeyDecision decision = DecideKey(handler_, sender_, *typed);
  if (decision.kind == KeyDecision::Insert) insert_(decision.key);
  if (decision.kind != KeyDecision::Discard && after_typed) after_typed(decision.key);
  return decision.kind != KeyDecision::Default;
}

}  // namespace lunesk

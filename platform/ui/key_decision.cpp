#include "platform/ui/key_decision.h"

#include "platform/ui/dispatcher.h"

namespace lunesk {

KeyDecision DecideKey(const TKeyPressEvent& handler, TObject* sender, unsigned char typed) {
  unsigned char key = typed;
  if (handler && !RunHandler([&] { handler(sender, key); })) return {KeyDecision::Discard, 0};
  if (key == 0) return {KeyDecision::Discard, 0};
  if (key != typed) return {KeyDecision::Insert, key};
  return {KeyDecision::Default, key};
}

}  // namespace lunesk

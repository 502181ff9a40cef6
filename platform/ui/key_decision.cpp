/*
 * Decides what a typed character does without touching a widget: DecideKey judges the key its
 * handler leaves behind, ListActionFor weighs a key against the state of the pick list.
 */
#include "platform/ui/key_decision.h"

#include "platform/ui/dispatcher.h"

namespace lunesk {

KeyDecision DecideKey(const TKeyPressEvent& handler, TObject* sender, unsigned char typed, bool exact) {
  unsigned char key = typed;
  if (handler && !RunHandler([&] { handler(sender, key); })) return {KeyDecision::Discard, 0};
  if (key == 0) return {KeyDecision::Discard, 0};
  // A typed 'a' that the handler turns into 'A' gives Insert with 'A'; left alone and exact, it
  // gives Default.
  if (key != typed || !exact) return {KeyDecision::Insert, key};
  return {KeyDecision::Default, key};
}

ListAction ListActionFor(unsigned char typed, bool list_open, bool auto_drop_down) {
  if (typed == '\r') return list_open ? ListAction::kPickAndClose : ListAction::kNone;
  if (typed == 27) return list_open ? ListAction::kClose : ListAction::kNone;
  // Control characters, such as Backspace (8), and Delete (0x7F) pick no item, so they never open
  // the list.
  const bool picks = typed >= 0x20 && typed != 0x7F;
  return picks && auto_drop_down && !list_open ? ListAction::kOpen : ListAction::kNone;
}

}  // namespace lunesk

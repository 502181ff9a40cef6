#pragma once
// Typed keys as the system sees them: one 8-bit character per key press,
// handed to the control's OnKeyPress before the control acts on it.
#include <QObject>
#include <functional>
#include <optional>

#include "platform/ui/key_decision.h"
#include "platform/ui/qt/typed_key.h"
#include "platform/ui/types.h"

class QKeyEvent;

namespace lunesk {

// The one way every control takes typed keys: applies the decision to the
// control's key presses. `insert` types a character into the control on the
// handler's behalf. Installed as an event filter it sees the key presses of
// the widget it was installed on; a widget that hands its keys over itself
// calls Handle.
class KeyPressFilter : public QObject {
 public:
  KeyPressFilter(QObject* owner, TObject* sender, const TKeyPressEvent& handler,
                 std::function<void(unsigned char)> insert);
  // False for a control without WantReturns: Enter then keeps its standard
  // effect and never reaches the handler.
  bool takes_enter = true;
  // Runs after a typed character was let through (not discarded).
  std::function<void(unsigned char)> after_typed;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The outcome for one key event: true when the control must not see it.
  bool Handle(QKeyEvent& event);

 private:
  TObject* sender_;
  const TKeyPressEvent& handler_;
  std::function<void(unsigned char)> insert_;
};

}  // namespace lunesk

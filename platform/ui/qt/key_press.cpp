/*
 * Turns a Qt key press into one 8-bit character, has DecideKey settle its fate with the control's
 * handler, and carries out the decision: insert a character, swallow the key or leave it to the
 * widget.
 */
#include "platform/ui/qt/key_press.h"

#include <QKeyEvent>

#include "platform/sys/ansi_code_page.h"

namespace lunesk {

// The handler is kept by reference, so one assigned to the control later is still seen; the
// referenced handler must outlive the filter's use.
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
  // A control code stands for itself; a character for the code page's own.
  const QList<uint> text = event.text().toUcs4();
  const bool exact = *typed < 0x20 || *typed == 0x7F || (text.size() == 1 && AnsiToUnicode(*typed) == text[0]);
  const KeyDecision decision = DecideKey(handler_, sender_, *typed, exact);
  if (decision.kind == KeyDecision::Insert) insert_(decision.key);
  if (decision.kind != KeyDecision::Discard && after_typed) after_typed(decision.key);
  // After an Insert the event must be swallowed, or the widget would type its character as well.
  return decision.kind != KeyDecision::Default;
}

}  // namespace lunesk

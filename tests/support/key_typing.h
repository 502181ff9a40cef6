#pragma once
// Keys as the keyboard sends them: a press and a release to the widget that
// holds the focus (QApplication::focusWidget()), never to a widget the test
// merely thinks has it.
#include <QString>
#include <Qt>
#include <optional>

class QWidget;

namespace lunesk {

// One key. `text` is the character the key makes ("" for none); left out,
// it is what a US keyboard makes of `key` alone, as Qt Test's key clicks
// carry it. A test with no focused widget fails.
void Type(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const std::optional<QString>& text = std::nullopt);

// As Type, for a test that means `widget` to hold the focus: a key that
// would go past the focus fails the test, and goes to `widget` all the same.
void Press(QWidget* widget, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
           const std::optional<QString>& text = std::nullopt);

// Each character of `text` as a keyboard layout or input method hands it
// over: a key with no key code of its own and the character as its text.
void TypeCharacters(const QString& text);

}  // namespace lunesk

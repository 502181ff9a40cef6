#include "platform/ui/qt/typed_key.h"

#include <QKeyEvent>

#include "platform/ui/typed_byte.h"

namespace lunesk {

namespace {

// Ctrl with a key, as the US layout types it: letters and [ \ ] alone,
// ^ and _ (Shift with 6 and minus) with Shift.
std::optional<unsigned char> ControlCharacter(int key, bool shift) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<unsigned char>(key - Qt::Key_A + 1);
  if (shift && key == Qt::Key_6) key = Qt::Key_AsciiCircum;
  if (shift && key == Qt::Key_Minus) key = Qt::Key_Underscore;
  switch (key) {
    case Qt::Key_BracketLeft:
      return 27;
    case Qt::Key_Backslash:
      return 28;
    case Qt::Key_BracketRight:
      return 29;
    case Qt::Key_AsciiCircum:
      return 30;
    case Qt::Key_Underscore:
      return 31;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 10;
    case Qt::Key_Backspace:
      return 127;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<unsigned char> TranslateKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers();
  const int key = event.key();
  if (mods & (Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
  if (mods & Qt::ControlModifier) return ControlCharacter(key, mods & Qt::ShiftModifier);
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return std::nullopt;
    default:
      break;
  }
  // A key's own character; a control code in its text is no typed character.
  const QList<uint> text = event.text().toUcs4();
  if (text.size() != 1 || text[0] < 0x20 || text[0] == 0x7F) return std::nullopt;
  return TypedByte(text[0]);
}

}  // namespace lunesk

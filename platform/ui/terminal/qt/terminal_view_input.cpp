// The terminal view's keyboard, mouse and context menu: Qt's events handed
// to the controller, which decides what they do.
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <optional>

#include "platform/ui/qt/typed_key.h"
#include "platform/ui/terminal/qt/terminal_view.h"
#include "platform/ui/typed_byte.h"

namespace lunesk {

namespace {

// An empty result makes HandleEditKey refuse the key, which leaves the event to HandleTypedText.
std::optional<EditKey> EditKeyOf(int key) {
  switch (key) {
    case Qt::Key_Left:
      return EditKey::kLeft;
    case Qt::Key_Right:
      return EditKey::kRight;
    case Qt::Key_Up:
      return EditKey::kUp;
    case Qt::Key_Down:
      return EditKey::kDown;
    case Qt::Key_PageUp:
      return EditKey::kPageUp;
    case Qt::Key_PageDown:
      return EditKey::kPageDown;
    case Qt::Key_Home:
      return EditKey::kHome;
    case Qt::Key_End:
      return EditKey::kEnd;
    case Qt::Key_Delete:
      return EditKey::kDelete;
    case Qt::Key_Insert:
      return EditKey::kInsert;
    default:
      return std::nullopt;
  }
}

}  // namespace

// HandleTypedText sees a key only when HandleEditKey returned false, either because it is no
// editing key or because OnEditKey declined it. An ignored event is offered by Qt to the parent
// widget.
void TerminalView::keyPressEvent(QKeyEvent* event) {
  if (HandleEditKey(*event) || HandleTypedText(*event)) {
    event->accept();
    return;
  }
  OnOtherKey();
  event->ignore();
}

bool TerminalView::HandleEditKey(const QKeyEvent& event) {
  const std::optional<EditKey> key = EditKeyOf(event.key());
  if (!key) return false;
  const Qt::KeyboardModifiers mods = event.modifiers();
  return OnEditKey(*key, mods & Qt::ShiftModifier, mods & Qt::ControlModifier);
}

// A key's character, or each character an input method hands over at once.
bool TerminalView::HandleTypedText(const QKeyEvent& event) {
  if (const std::optional<unsigned char> typed = TranslateKey(event)) {
    OnTyped(*typed);
    return true;
  }
  const QString text = event.text();
  // Only text that comes with key code 0 and has at least two UTF-16 units goes on; a real key, a
  // lone unit or a Ctrl or Alt chord is refused.
  if (event.key() != 0 || text.size() < 2 || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    return false;
  }
  // Decoding to UTF-32 joins surrogate pairs, so TypedByte gets whole code points. Characters
  // without a byte are dropped, yet the event counts as handled even if none had one.
  for (const char32_t c : text.toUcs4()) {
    if (const std::optional<unsigned char> byte = TypedByte(c)) OnTyped(*byte);
  }
  return true;
}

void TerminalView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    setFocus(Qt::MouseFocusReason);
    return OnMiddleClick(PositionAt(event->position().toPoint()));
  }
  if (event->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  // The flag is Shift here and true in mouseMoveEvent, so a drag is handed on just as a
  // Shift-click is.
  OnMouse(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TerminalView::mouseMoveEvent(QMouseEvent* event) {
  // In a move event button() is NoButton; the buttons held down are in buttons().
  if (event->buttons() & Qt::LeftButton) OnMouse(PositionAt(event->position().toPoint()), true);
}

void TerminalView::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton) OnMouseReleased();
}

void TerminalView::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends this in place of the second press, so that click causes no second OnMouse.
  if (event->button() == Qt::LeftButton) OnDoubleClick(PositionAt(event->position().toPoint()));
}

void TerminalView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  for (const TerminalMenuItem& item : ContextMenu()) {
    if (!item.label) {
      menu.addSeparator();
      continue;
    }
    // Actions fire inside exec, after this loop has ended, so the lambda holds its own copy of the
    // command.
    const TerminalCommand command = item.command;
    menu.addAction(QString::fromLatin1(item.label), this, [this, command] { Run(command); })->setEnabled(item.enabled);
  }
  menu.exec(event->globalPos());
}

void TerminalView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The caret is painted only with focus, so a focus change needs a repaint.
  viewport()->update();
}

void TerminalView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

}  // namespace lunesk

// The terminal view's keyboard, mouse and context-menu handling: the local
// editing of a multi-line edit box.
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <optional>

#include "platform/ui/qt/qt_text.h"
#include "platform/ui/terminal/qt/terminal_view.h"

namespace lunesk {

void TerminalView::keyPressEvent(QKeyEvent* event) {
  if (keyHook && keyHook(*event)) {
    event->accept();
    return;
  }
  if (HandleMovementKey(*event) || HandleEditingKey(*event) || InsertTypedText(*event)) {
    event->accept();
    return;
  }
  event->ignore();
}

namespace {

std::optional<CaretMove> MoveFor(int key, bool ctrl) {
  switch (key) {
    case Qt::Key_Left:
      return CaretMove::kLeft;
    case Qt::Key_Right:
      return CaretMove::kRight;
    case Qt::Key_Up:
      return CaretMove::kUp;
    case Qt::Key_Down:
      return CaretMove::kDown;
    case Qt::Key_PageUp:
      return CaretMove::kPageUp;
    case Qt::Key_PageDown:
      return CaretMove::kPageDown;
    case Qt::Key_Home:
      return ctrl ? CaretMove::kTextHome : CaretMove::kRowHome;
    case Qt::Key_End:
      return ctrl ? CaretMove::kTextEnd : CaretMove::kRowEnd;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool TerminalView::HandleMovementKey(const QKeyEvent& event) {
  const std::optional<CaretMove> move = MoveFor(event.key(), event.modifiers() & Qt::ControlModifier);
  if (!move) {
    editor_.ForgetColumn();
    return false;
  }
  SyncPage();
  editor_.Move(*move, event.modifiers() & Qt::ShiftModifier);
  Moved();
  return true;
}

bool TerminalView::HandleEditingKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
  const bool shift = mods == Qt::ShiftModifier;
  const bool ctrl = mods == Qt::ControlModifier;
  switch (event.key()) {
    case Qt::Key_Delete:
      if (shift) {
        CutSelection();
      } else {
        SyncPage();
        editor_.DeleteForward();
        Edited();
      }
      return true;
    case Qt::Key_Backspace:
      SyncPage();
      editor_.DeleteBackward();
      Edited();
      return true;
    case Qt::Key_Insert:
      if (ctrl)
        CopySelection();
      else if (shift)
        Paste();
      return ctrl || shift;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      TypeCharacter('\r');
      return true;
    case Qt::Key_A:
      if (ctrl) SelectAll();
      return ctrl;
    case Qt::Key_C:
      if (ctrl) CopySelection();
      return ctrl;
    case Qt::Key_V:
      if (ctrl) Paste();
      return ctrl;
    case Qt::Key_X:
      if (ctrl) CutSelection();
      return ctrl;
    default:
      return false;
  }
}

void TerminalView::TypeCharacter(char c) {
  SyncPage();
  editor_.TypeCharacter(c);
  Edited();
}

bool TerminalView::InsertTypedText(const QKeyEvent& event) {
  const QString text = event.text();
  if (text.isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    return false;
  }
  for (const QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  }
  ReplaceSelection(FromQString(text));
  return true;
}

void TerminalView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  editor_.ForgetColumn();
  editor_.MoveCaret(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
  Moved();
}

void TerminalView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  // Dragging past the top or bottom edge scrolls, as the caret follows the mouse.
  editor_.MoveCaret(PositionAt(event->position().toPoint()), true);
  Moved();
}

void TerminalView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void TerminalView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  editor_.SelectWordAt(PositionAt(event->position().toPoint()));
  viewport()->update();
}

void TerminalView::contextMenuEvent(QContextMenuEvent* event) {
  const bool has_selection = SelLength() > 0;
  QMenu menu(this);
  menu.addAction(tr("Cu&t"), this, &TerminalView::CutSelection)->setEnabled(has_selection);
  menu.addAction(tr("&Copy"), this, &TerminalView::CopySelection)->setEnabled(has_selection);
  menu.addAction(tr("&Paste"), this, &TerminalView::Paste);
  menu.addAction(tr("&Delete"), this, &TerminalView::DeleteSelection)->setEnabled(has_selection);
  menu.addSeparator();
  menu.addAction(tr("Select &All"), this, &TerminalView::SelectAll)->setEnabled(Length() > 0);
  if (saveHook) {
    menu.addSeparator();
    menu.addAction(tr("&Save As..."), this, [this] { saveHook(); });
  }
  menu.exec(event->globalPos());
}

void TerminalView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void TerminalView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

}  // namespace lunesk

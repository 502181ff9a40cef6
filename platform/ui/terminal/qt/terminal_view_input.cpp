// The terminal view's keyboard, mouse and context-menu handling: the local
// editing of a multi-line edit box.
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "platform/ui/qt/qt_text.h"
#include "platform/ui/terminal/caret_motion.h"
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

bool TerminalView::HandleMovementKey(const QKeyEvent& event) {
  const bool extend = event.modifiers() & Qt::ShiftModifier;
  const bool ctrl = event.modifiers() & Qt::ControlModifier;
  const RowLayout& layout = LayOutRows();
  const TerminalBuffer& text = model_.Text();
  const TextPos caret = Caret();
  const Row row = layout.RowContaining(caret);
  const int visible = VisibleRowCount();
  if (wanted_column_ < 0)
    wanted_column_ = static_cast<int>(std::min<std::uint64_t>(layout.ColumnOf(row, caret), INT_MAX));
  const int column = wanted_column_;
  TextPos target = caret;
  bool keep_column = true;
  switch (event.key()) {
    case Qt::Key_Left:
      target = StepLeft(text, caret);
      keep_column = false;
      break;
    case Qt::Key_Right:
      target = StepRight(text, caret);
      keep_column = false;
      break;
    case Qt::Key_Up:
      target = MoveByRows(layout, caret, -1, column);
      break;
    case Qt::Key_Down:
      target = MoveByRows(layout, caret, 1, column);
      break;
    case Qt::Key_PageUp:
      target = MoveByRows(layout, caret, -visible, column);
      ScrollToRow(FindTopRow() > static_cast<std::uint64_t>(visible) ? FindTopRow() - visible : 0);
      break;
    case Qt::Key_PageDown:
      target = MoveByRows(layout, caret, visible, column);
      ScrollToRow(FindTopRow() + visible);
      break;
    case Qt::Key_Home:
      target = ctrl ? model_.Begin() : RowHome(row);
      keep_column = false;
      break;
    case Qt::Key_End:
      target = ctrl ? model_.End() : RowEnd(row);
      keep_column = false;
      break;
    default:
      wanted_column_ = -1;
      return false;
  }
  if (!keep_column) wanted_column_ = -1;
  MoveCaret(target, extend);
  return true;
}

bool TerminalView::HandleEditingKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
  const bool shift = mods == Qt::ShiftModifier;
  const bool ctrl = mods == Qt::ControlModifier;
  const bool has_selection = SelLength() > 0;
  switch (event.key()) {
    case Qt::Key_Delete:
      if (shift)
        CutSelection();
      else if (has_selection)
        DeleteSelection();
      else
        Edit(Caret(), StepRight(model_.Text(), Caret()), {});
      return true;
    case Qt::Key_Backspace:
      if (has_selection)
        DeleteSelection();
      else
        Edit(StepLeft(model_.Text(), Caret()), Caret(), {});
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
  // Enter's CR types a whole line break, as in a multi-line edit box.
  ReplaceSelection(c == '\r' ? std::string_view("\r\n") : std::string_view(&c, 1));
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
  wanted_column_ = -1;
  MoveCaret(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TerminalView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  // Dragging past the top or bottom edge scrolls, as the caret follows the mouse.
  MoveCaret(PositionAt(event->position().toPoint()), true);
}

void TerminalView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void TerminalView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const auto [from, to] = WordAround(model_.Text(), PositionAt(event->position().toPoint()));
  anchor_ = from;
  caret_ = to;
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

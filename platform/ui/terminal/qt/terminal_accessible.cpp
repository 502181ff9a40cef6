/*
 * Answers a screen reader's questions about the text by asking the view each time, with no copy
 * kept here. Qt calls the registered factory when it needs an interface for an object, and gets
 * this adapter for terminal views. Two helpers convert between Qt's int offsets and the view's
 * 64-bit positions. Changes travel the other way, as a cursor event handed to Qt.
 */
#include "platform/ui/terminal/qt/terminal_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>
#include <climits>

#include "platform/ui/qt/qt_text.h"
#include "platform/ui/terminal/qt/terminal_view.h"

namespace lunesk {
namespace {

class TerminalAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TerminalAccessible(TerminalView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast moves the pointer to the text base of this object. The caller turns the void* back
    // into that type, so a plain `this` would give it the wrong base.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return text(0, characterCount());
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }

  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || View()->SelLength() == 0) return;
    *start = Clip(View()->SelStart());
    *end = Clip(View()->SelStart() + View()->SelLength());
  }
  int selectionCount() const override { return View()->SelLength() > 0 ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { View()->SetSelection(View()->SelStart(), 0); }
  void setSelection(int, int start, int end) override {
    // A reversed range becomes an empty selection: 9 to 4 gives length 0 at 9.
    View()->SetSelection(Offset(start), static_cast<std::size_t>(std::max(end - start, 0)));
  }

  // The caret is reported at the selection's end: start 5 and length 3 give 8.
  int cursorPosition() const override { return Clip(View()->SelStart() + View()->SelLength()); }
  void setCursorPosition(int position) override { View()->SetSelection(Offset(position), 0); }

  QString text(int start, int end) const override {
    if (end <= start) return {};
    return ToQString(View()->TextRange(Offset(start), TextOffset{static_cast<std::uint64_t>(end)}));
  }
  int characterCount() const override { return Clip(TextOffset{View()->Length()}); }

  QRect characterRect(int offset) const override {
    const QRect cell = View()->CellRect(Offset(offset));
    return QRect(View()->viewport()->mapToGlobal(cell.topLeft()), cell.size());
  }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int start, int) override { setCursorPosition(start); }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

 private:
  TerminalView* View() const { return static_cast<TerminalView*>(widget()); }
  // Qt counts characters in int: offsets beyond its range are clipped.
  static int Clip(TextOffset offset) { return static_cast<int>(std::min<std::uint64_t>(offset.Value(), INT_MAX)); }
  // Clamped before the cast, since -1 would turn into the largest 64-bit value.
  static TextOffset Offset(int offset) { return TextOffset{static_cast<std::uint64_t>(std::max(offset, 0))}; }
};

QAccessibleInterface* MakeInterface(const QString& class_name, QObject* object) {
  // The class name is what makes the downcast below valid; for other objects the null result lets
  // Qt try its other factories.
  if (class_name == QLatin1String("lunesk::TerminalView") && object && object->isWidgetType()) {
    return new TerminalAccessible(static_cast<TerminalView*>(object));
  }
  return nullptr;
}

}  // namespace

void InstallTerminalAccessibility() {
  // A static's initialiser runs once, so every view can call this without registering the factory
  // again. The comma gives the void call a value to store.
  static const bool installed = (QAccessible::installFactory(&MakeInterface), true);
  (void)installed;
}

void NotifyTerminalAccessibility(TerminalView* view, int caret) {
  if (!QAccessible::isActive()) return;
  QAccessibleTextCursorEvent event(view, caret);
  QAccessible::updateAccessibility(&event);
}

}  // namespace lunesk

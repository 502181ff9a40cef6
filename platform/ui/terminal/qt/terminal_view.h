#pragma once
// The terminal area: a scrolling, word-wrapping view of the terminal text
// with the local editing of a multi-line edit box. The text is 8-bit
// characters; every position in this interface is a TextOffset, counted from
// the start of the text that is still held.
#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/terminal/qt/glyph_cache.h"
#include "platform/ui/terminal/scroll_scale.h"
#include "platform/ui/terminal/terminal_editor.h"

class QKeyEvent;

namespace lunesk {

class TerminalScrollBar;

class TerminalView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TerminalView(QWidget* parent = nullptr);
  ~TerminalView() override;

  // Costs what is appended; the repaint comes later, once for many appends.
  void Append(std::string_view bytes) {
    editor_.Model().Append(bytes);
    ScheduleRefresh();
  }
  std::string Text() const;
  // The bytes in [from, to), clipped to the text.
  std::string TextRange(TextOffset from, TextOffset to) const;
  void SetText(std::string_view bytes);
  void Clear();
  std::size_t Length() const { return editor_.Model().Size(); }

  // The anchor is start, the caret start + length; length 0 is a bare caret.
  TextOffset SelStart() const { return editor_.SelStart(); }
  std::size_t SelLength() const { return editor_.SelLength(); }
  void SetSelection(TextOffset start, std::size_t length) {
    // The caret put at the end after every received byte: the common case.
    if (length == 0 && start >= TextOffset{editor_.Model().Size()}) {
      editor_.CaretToEnd();
    } else {
      editor_.SetSpan(start, length);
    }
    ScheduleRefresh();
  }
  std::string SelectedText() const { return editor_.SelectedText(); }
  // What typing or pasting does.
  void ReplaceSelection(std::string_view bytes);
  // What typing one character does.
  void TypeCharacter(char c);
  void CopySelection();
  void CutSelection();
  void Paste();
  void DeleteSelection();
  void SelectAll();

  // Past the capacity the oldest text gives way in large steps.
  void SetCapacity(std::size_t bytes);
  std::size_t Capacity() const { return editor_.Model().Capacity(); }
  // The memory the text store holds (text, line index, row checkpoints).
  std::size_t StoreBytes() const { return editor_.Model().MemoryBytes(); }

  // Sees every key press first; returning true consumes the key.
  std::function<bool(QKeyEvent&)> keyHook;
  // Runs "Save As..." of the context menu, which shows only when this is set.
  std::function<void()> saveHook;

  // Layout facts, for tests and screen readers. Those that lay the text out
  // first say so: they cost what has not been laid out yet.
  int ColumnCount() const;
  int VisibleRowCount() const;
  std::uint64_t CountRows();
  std::uint64_t FindTopRow();
  // The viewport rectangle of the character cell at a position; lays out too.
  QRect CellRect(TextOffset pos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  const RowLayout& LayOutRows();
  // The editor's page follows the viewport and the font.
  void SyncPage();
  void ScheduleRefresh() {
    if (refresh_pending_) return RefreshIfDue();
    refresh_pending_ = true;
    refresh_timer_.start(FrameDelayMs());
    RefreshIfDue();
  }
  int FrameDelayMs() const;
  // Paints the frame now, before the thread sleeps, if it falls due soon:
  // the wake-up that brought the bytes paints them, not one of its own.
  void RefreshIfDue() { due_check_wanted_ = true; }
  void RefreshDueFrame();
  void Refresh();
  void Relayout();
  // What a refresh put on the screen. When nothing but appending has
  // happened since, the next one moves the rows that are still right into
  // place and paints only those that changed.
  struct ShownFrame {
    bool valid = false;  // the pixels show this, with nothing selected
    QSize size;
    QSize cell;
    bool focus = false;
    TextPos end;            // where the caret stood
    std::vector<Row> rows;  // top first
  };
  ShownFrame CurrentFrame();
  QRegion ScrollToFrame(const ShownFrame& now, bool& overtaken);
  void RepaintFrame();
  void SyncScrollBar();
  void ScrollToRow(std::uint64_t row);
  // After the editor moved the caret or changed the text: the bar and the
  // pixels follow.
  void Moved();
  void Edited();

  bool HandleEditingKey(const QKeyEvent& event);
  bool HandleMovementKey(const QKeyEvent& event);
  bool InsertTypedText(const QKeyEvent& event);
  TextPos PositionAt(QPoint point);
  const QSize& Cell() const;
  int CellWidth() const;
  int RowHeight() const;

  TerminalEditor editor_;
  ScrollScale scale_;
  bool syncing_scroll_bar_ = false;
  bool refresh_pending_ = false;
  bool due_check_wanted_ = false;  // RefreshIfDue's look, before the thread sleeps
  QTimer refresh_timer_;
  int frame_interval_ms_;      // the pace of frames while text streams in
  QElapsedTimer since_frame_;  // since the last frame; invalid before the first
  ShownFrame shown_;
  bool painting_frame_ = false;
  bool frame_painted_ = false;
  GlyphCache glyphs_;
  mutable QFont cell_font_;                  // the font cell_ was measured for
  mutable QSize cell_;                       // invalid until measured
  TerminalScrollBar* scroll_bar_ = nullptr;  // owned by the scroll area
};

}  // namespace lunesk

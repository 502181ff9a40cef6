#pragma once
// The terminal area on Qt: a scrolling, word-wrapping view of the terminal
// text, painted cell by cell.
#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/terminal/frame_pacing.h"
#include "platform/ui/terminal/qt/glyph_cache.h"
#include "platform/ui/terminal/scroll_scale.h"
#include "platform/ui/terminal/terminal_controller.h"

class QKeyEvent;

namespace lunesk {

class TerminalScrollBar;

// What it does is the TerminalController's; this draws it, paces the frames,
// and gives it the clipboard and the menu.
class TerminalView : public QAbstractScrollArea, public TerminalController, private TerminalHost {
  Q_OBJECT

 public:
  explicit TerminalView(QWidget* parent = nullptr);
  ~TerminalView() override;

  TerminalController& Controller() { return *this; }
  const TerminalController& Controller() const { return *this; }
  // The memory the text store holds (text, line index, row checkpoints).
  std::size_t StoreBytes() const { return Model().MemoryBytes(); }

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
  // TerminalHost: the editor's page follows the viewport and the font.
  void SyncPage() override;
  void Edited() override;
  void Moved() override;
  void RefreshSoon(bool replaced) override;
  void PutOnClipboard(std::string_view bytes) override;
  std::optional<std::string> ClipboardText() override;
  bool HasPrimarySelection() override;
  void PutOnPrimarySelection(std::string bytes) override;
  std::optional<std::string> PrimarySelectionText() override;

  void ScheduleRefresh() {
    if (refresh_pending_) return RefreshIfDue();
    refresh_pending_ = true;
    pending_since_ms_ = clock_.elapsed();
    refresh_timer_.start(
        FrameDelayMs(last_frame_ms_ ? std::optional<std::int64_t>(pending_since_ms_ - *last_frame_ms_) : std::nullopt,
                     frame_interval_ms_));
    RefreshIfDue();
  }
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
  // The scroll bar after a refresh: now, or at its pace (ScrollBarPace).
  void FollowScrollBar();
  void SyncScrollBar();
  void ScrollToRow(std::uint64_t row);

  bool HandleEditKey(const QKeyEvent& event);
  bool HandleTypedText(const QKeyEvent& event);
  TextPos PositionAt(QPoint point);
  const QSize& Cell() const;
  int CellWidth() const;
  int RowHeight() const;

  ScrollScale scale_;
  bool syncing_scroll_bar_ = false;
  bool refresh_pending_ = false;
  bool due_check_wanted_ = false;  // RefreshIfDue's look, before the thread sleeps
  QTimer refresh_timer_;
  QTimer bar_timer_;  // the scroll bar catching up with a stream
  ScrollBarPace bar_pace_;
  int frame_interval_ms_;                // the pace of frames while text streams in
  QElapsedTimer clock_;                  // started with the view
  std::optional<qint64> last_frame_ms_;  // on clock_; where the pace counts from
  qint64 pending_since_ms_ = 0;          // on clock_: the first bytes of the frame to come
  ShownFrame shown_;
  bool painting_frame_ = false;
  bool frame_painted_ = false;
  GlyphCache glyphs_;
  mutable QFont cell_font_;                  // the font cell_ was measured for
  mutable QSize cell_;                       // invalid until measured
  TerminalScrollBar* scroll_bar_ = nullptr;  // owned by the scroll area
};

}  // namespace lunesk

#include "platform/ui/terminal/qt/terminal_view.h"

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <climits>

#include "platform/ui/qt/qt_text.h"
#include "platform/ui/terminal/qt/code_page_text.h"
#include "platform/ui/terminal/qt/terminal_accessible.h"
#include "platform/ui/terminal/qt/terminal_scroll_bar.h"

namespace lunesk {
namespace {
// Beyond this many rows the scroll bar counts in steps of several rows.
constexpr std::uint64_t kMaxScrollValue = std::uint64_t{1} << 30;
}  // namespace

TerminalView::TerminalView(QWidget* parent)
    : QAbstractScrollArea(parent),
      TerminalController(static_cast<TerminalHost&>(*this)),
      frame_interval_ms_(kFrameIntervalMs) {
  InstallTerminalAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBar(scroll_bar_ = new TerminalScrollBar);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  clock_.start();
  refresh_timer_.setSingleShot(true);
  connect(&refresh_timer_, &QTimer::timeout, this, &TerminalView::Refresh);
  bar_timer_.setSingleShot(true);
  connect(&bar_timer_, &QTimer::timeout, this, &TerminalView::SyncScrollBar);
  // The due frame is looked for before the GUI thread next sleeps, once all
  // that woke it is handled: one look for all the appends of a wake-up, and
  // no further wake-up to make it.
  if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
    connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &TerminalView::RefreshDueFrame);
}

TerminalView::~TerminalView() = default;

void TerminalView::Edited() {
  shown_.valid = false;
  ScheduleRefresh();
}

void TerminalView::RefreshSoon(bool replaced) {
  if (replaced) shown_.valid = false;
  ScheduleRefresh();
}

void TerminalView::PutOnClipboard(std::string_view bytes) { QGuiApplication::clipboard()->setText(ToQString(bytes)); }

namespace {

std::optional<std::string> TextIn(QClipboard::Mode mode) {
  const QString text = QGuiApplication::clipboard()->text(mode);
  if (text.isNull()) return std::nullopt;
  return FromQString(text);
}

}  // namespace

std::optional<std::string> TerminalView::ClipboardText() { return TextIn(QClipboard::Clipboard); }

bool TerminalView::HasPrimarySelection() { return QGuiApplication::clipboard()->supportsSelection(); }

void TerminalView::PutOnPrimarySelection(std::string bytes) {
  QGuiApplication::clipboard()->setMimeData(new CodePageText(std::move(bytes)), QClipboard::Selection);
}

std::optional<std::string> TerminalView::PrimarySelectionText() { return TextIn(QClipboard::Selection); }

void TerminalView::SyncPage() { Editor().SetPage(ColumnCount(), VisibleRowCount()); }

const RowLayout& TerminalView::LayOutRows() {
  SyncPage();
  return Editor().LayOutRows();
}

std::uint64_t TerminalView::CountRows() { return LayOutRows().RowCount(); }

std::uint64_t TerminalView::FindTopRow() {
  SyncPage();
  return Editor().FindTopRow();
}

// While bytes stream in, each announcement wakes the GUI thread anyway, and
// a frame's timer falling due in between would wake it once more just to
// paint. So once the event that brought bytes is handled, a frame about to
// fall due is painted at once; the timer is left for the frame after the
// last bytes. Appending, byte by byte, only sets a flag.
void TerminalView::RefreshDueFrame() {
  if (!due_check_wanted_) return;
  due_check_wanted_ = false;
  if (refresh_pending_ && refresh_timer_.remainingTime() <= kFrameEarlyMs) Refresh();
}

void TerminalView::Refresh() {
  const qint64 now = clock_.elapsed();
  last_frame_ms_ = now - (refresh_pending_ ? FrameAnchorAgoMs(now - pending_since_ms_, frame_interval_ms_) : 0);
  refresh_pending_ = false;
  refresh_timer_.stop();
  SyncPage();
  Editor().FollowEnd();
  FollowScrollBar();
  RepaintFrame();
  NotifyTerminalAccessibility(this, static_cast<int>(std::min<std::uint64_t>(SelStart().Value(), INT_MAX)));
}

// After a change of size or font every row may have moved: all is painted
// anew, in the paint the change brings anyway.
void TerminalView::Relayout() {
  shown_.valid = false;
  SyncPage();
  Editor().FollowEnd();
  SyncScrollBar();
  viewport()->update();
  NotifyTerminalAccessibility(this, static_cast<int>(std::min<std::uint64_t>(SelStart().Value(), INT_MAX)));
}

TerminalView::ShownFrame TerminalView::CurrentFrame() {
  ShownFrame frame;
  frame.valid = Editor().AtEnd();
  frame.size = viewport()->size();
  frame.cell = QSize(CellWidth(), RowHeight());
  frame.focus = hasFocus();
  frame.end = Editor().Model().End();
  const RowLayout& layout = LayOutRows();
  Row row = layout.RowAt(FindTopRow());
  for (int i = 0; i <= VisibleRowCount(); ++i) {  // and the partly visible row below
    frame.rows.push_back(row);
    if (!layout.Advance(row)) break;
  }
  return frame;
}

// When the last frame still holds some of `now`'s rows, moves them to their
// new places and returns the area still to paint; else the whole viewport.
// A row is kept only when it was whole before: its bytes cannot have changed
// since, as text was only appended after them.
QRegion TerminalView::ScrollToFrame(const ShownFrame& now, bool& overtaken) {
  const ShownFrame& before = shown_;
  const QRegion everything(viewport()->rect());
  if (!before.valid || !now.valid || before.size != now.size || before.cell != now.cell || before.focus != now.focus ||
      now.end < before.end || before.rows.empty() || now.rows.empty()) {
    return everything;
  }
  std::size_t shift = 0;  // the row of the last frame that is now the top one
  while (shift < before.rows.size() && before.rows[shift].start != now.rows[0].start) ++shift;
  if (shift == before.rows.size()) {
    overtaken = true;  // moved on by a screenful or more
    return everything;
  }
  std::size_t kept = 0;
  while (kept < now.rows.size() && kept + shift < before.rows.size()) {
    const Row& a = now.rows[kept];
    const Row& b = before.rows[kept + shift];
    if (a.start != b.start || a.stop != b.stop || a.next != b.next || a.next >= before.end) break;
    ++kept;
  }
  const int row_height = now.cell.height();
  if (shift > 0) viewport()->scroll(0, -static_cast<int>(shift) * row_height);
  const int y = static_cast<int>(kept) * row_height;
  return QRegion(0, y, now.size.width(), std::max(0, now.size.height() - y));
}

// Paints at once, so that what the screen shows is the frame noted.
void TerminalView::RepaintFrame() {
  ShownFrame now = CurrentFrame();
  bool overtaken = false;
  const QRegion changed = ScrollToFrame(now, overtaken);
  frame_interval_ms_ = overtaken ? FrameIntervalAfter(now.end - shown_.end) : kFrameIntervalMs;
  shown_ = std::move(now);
  if (changed.isEmpty()) return;
  painting_frame_ = true;
  frame_painted_ = false;
  viewport()->repaint(changed);
  painting_frame_ = false;
  if (!frame_painted_) shown_.valid = false;
}

void TerminalView::FollowScrollBar() {
  const int delay = bar_pace_.DelayMs(clock_.elapsed());
  if (delay == 0) return SyncScrollBar();
  if (!bar_timer_.isActive()) bar_timer_.start(ScrollBarPace::CatchUpMs(delay));
}

void TerminalView::SyncScrollBar() {
  bar_timer_.stop();
  bar_pace_.Followed(clock_.elapsed());
  SyncPage();
  scale_ = ScrollScale(Editor().FindMaxTopRow());
  syncing_scroll_bar_ = true;
  scroll_bar_->Set(scale_.Maximum(), scale_.Page(static_cast<std::uint64_t>(VisibleRowCount())),
                   scale_.PositionOf(Editor().FindTopRow()));
  syncing_scroll_bar_ = false;
}

void TerminalView::scrollContentsBy(int, int) {
  if (syncing_scroll_bar_) return;
  ScrollToRow(scale_.RowAt(scroll_bar_->value()));
}

void TerminalView::ScrollToRow(std::uint64_t row) {
  SyncPage();
  Editor().ScrollToRow(row);
  Moved();
}

void TerminalView::Moved() {
  SyncScrollBar();
  viewport()->update();
}

}  // namespace lunesk

// The terminal view's geometry and painting.
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "platform/ui/terminal/qt/terminal_painter.h"
#include "platform/ui/terminal/qt/terminal_view.h"

namespace lunesk {
namespace {
// Pixels left free at the left and right of the text; rows start at the very top, with no margin
// there.
constexpr int kMargin = 2;
constexpr int kCaretWidth = 2;
}  // namespace

// Measuring the font costs more than laying out a screenful of rows, and a
// refresh asks for the cell size many times: it is measured once per font.
const QSize& TerminalView::Cell() const {
  if (!cell_.isValid() || !(font() == cell_font_)) {
    cell_font_ = font();
    const QFontMetrics metrics(cell_font_);
    // Both sizes are at least 1 because the geometry methods divide by them.
    cell_ = QSize(std::max(1, metrics.horizontalAdvance(QLatin1Char('M'))), std::max(1, metrics.height()));
  }
  return cell_;
}

int TerminalView::CellWidth() const { return Cell().width(); }

int TerminalView::RowHeight() const { return Cell().height(); }

// A viewport 644 pixels wide with 8-pixel cells gives (644 - 4) / 8 = 80 columns. One too narrow
// for a cell still gives 1.
int TerminalView::ColumnCount() const { return std::max(1, (viewport()->width() - 2 * kMargin) / CellWidth()); }

// Counts whole rows only: 100 pixels at 16 per row give 6, and paintEvent adds the partly visible
// seventh.
int TerminalView::VisibleRowCount() const { return std::max(1, viewport()->height() / RowHeight()); }

QRect TerminalView::CellRect(TextOffset pos) {
  const RowLayout& layout = LayOutRows();
  const TextPos at = Editor().Model().PosAt(pos);
  const Row row = layout.RowContaining(at);
  // Subtracted as signed numbers, since a row above the top one must give a negative line: row 5
  // with top row 8 is line -3.
  const std::int64_t line = static_cast<std::int64_t>(row.number) - static_cast<std::int64_t>(FindTopRow());
  const std::uint64_t column = layout.ColumnOf(row, at);
  // A tab's cell is its whole span.
  const std::uint64_t span =
      at < row.stop && Editor().Model().At(at) == '\t' ? layout.ColumnOf(row, at + 1) - column : 1;
  // ColumnOf stops at the row width, so a tab hanging past the edge has span 0 and is widened to
  // one cell. A tab at column 3 reaches column 8 and spans 5.
  return QRect(kMargin + static_cast<int>(column) * CellWidth(), static_cast<int>(line) * RowHeight(),
               static_cast<int>(std::max<std::uint64_t>(span, 1)) * CellWidth(), RowHeight());
}

TextPos TerminalView::PositionAt(QPoint point) {
  SyncPage();
  const std::int64_t height = RowHeight();
  const std::int64_t y = point.y();
  // Rounds down for points above the view too: y = -1 with height 16 gives -16 / 16 = -1, where
  // plain division would give row 0.
  const std::int64_t row = y >= 0 ? y / height : (y - height + 1) / height;
  return Editor().PositionAt(row, static_cast<double>(point.x() - kMargin) / CellWidth());
}

void TerminalView::paintEvent(QPaintEvent* event) {
  // Any paint but a refresh's leaves pixels that no frame notes.
  if (painting_frame_) {
    frame_painted_ = true;
  } else {
    shown_.valid = false;
  }
  QPainter painter(viewport());
  const QRect area = event->rect();
  painter.setFont(font());
  const RowLayout& layout = LayOutRows();
  const QFontMetrics metrics(font());
  PaintStyle style;
  style.background = palette().color(QPalette::Base);
  style.text = palette().color(QPalette::Text);
  style.highlight = palette().color(QPalette::Highlight);
  style.highlighted_text = palette().color(QPalette::HighlightedText);
  style.cell_width = CellWidth();
  style.row_height = RowHeight();
  style.ascent = metrics.ascent();
  style.margin = kMargin;
  // Only the rows that cross the area.
  const int first = std::max(0, area.top() / style.row_height);
  const int last = std::min(VisibleRowCount(), area.bottom() / style.row_height);  // the partly visible row too
  PaintRange range;
  range.first_row = FindTopRow() + static_cast<std::uint64_t>(first);
  // Both ends are inclusive: an area from y 20 to 50 with 16-pixel rows covers rows 1 to 3, so the
  // count is 3.
  range.row_count = range.first_row < layout.RowCount() ? last - first + 1 : 0;
  range.selection_from = Editor().SelectionFrom();
  range.selection_to = Editor().SelectionTo();
  painter.fillRect(area, style.background);
  glyphs_.Update(painter, style);
  // Puts the origin at the first painted row. It is reset before the caret is drawn, because
  // CellRect answers in viewport coordinates.
  painter.translate(0, first * style.row_height);
  PaintRows(painter, layout, Editor().Model().Text(), range, style, glyphs_);
  painter.resetTransform();

  if (hasFocus()) {
    const QRect cell = CellRect(Editor().Model().OffsetOf(Editor().Caret()));
    // Keeps the whole caret inside the right edge: an x of 10 in a viewport 6 pixels wide becomes
    // 4.
    const int x = std::min(cell.x(), viewport()->width() - kCaretWidth);
    painter.fillRect(x, cell.y(), kCaretWidth, cell.height(), style.text);
  }
}

void TerminalView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  Relayout();
}

void TerminalView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  // A new font changes the cell size and with it the column count; the palette supplies the
  // colours paintEvent uses.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
    Relayout();
  }
}

}  // namespace lunesk

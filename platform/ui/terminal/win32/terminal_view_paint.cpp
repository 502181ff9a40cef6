// The terminal view's font, geometry and painting with GDI.
#include "platform/sys/win32/windows_api.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/sys/win32/dpi_scale.h"
#include "platform/ui/terminal/row_selection.h"
#include "platform/ui/terminal/tab_stops.h"
#include "platform/ui/terminal/terminal_glyphs.h"
#include "platform/ui/terminal/win32/terminal_view.h"

namespace lunesk {
namespace {

constexpr int kCaretWidth = 2;

// Filled from GlyphFor on the first call and kept for the life of the process, so drawing a row
// costs one table lookup per byte.
const std::array<wchar_t, 256>& Glyphs() {
  static const std::array<wchar_t, 256> glyphs = [] {
    std::array<wchar_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) table[byte] = GlyphFor(static_cast<unsigned char>(byte));
    return table;
  }();
  return glyphs;
}

// One character per cell of the row: tabs become the blanks they span.
std::wstring RowCells(std::string_view bytes, std::uint64_t width) {
  std::wstring cells;
  std::uint64_t column = 0;
  for (const char byte : bytes) {
    if (column >= width) break;
    // A tab that crosses the right edge is cut there: one at column 78 of an 80-column row adds 2
    // blanks, however far its stop lies.
    const std::uint64_t next = std::min(ColumnAfter(byte, column), width);
    if (byte == '\t') {
      cells.append(next - column, L' ');
    } else {
      cells.push_back(Glyphs()[static_cast<unsigned char>(byte)]);
    }
    column = next;
  }
  return cells;
}

HFONT MakeFont(const std::wstring& face, int pixel_height) {
  LOGFONTW font{};
  font.lfHeight = -pixel_height;  // the character height, as a point size gives it
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  // At most LF_FACESIZE - 1 characters are copied into a zeroed structure, so the face name stays
  // null-terminated however long the family is.
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  return ::CreateFontIndirectW(&font);
}

// Judges the font selected into dc, so select it first. GDI quietly puts another face in place of
// one it lacks, and these metrics describe the face really in use.
bool IsFixedPitch(HDC dc) {
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  return !(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH);  // the bit means variable pitch
}

}  // namespace

// The height is in 96-dpi units; the font is made for the window's DPI,
// and the cells follow it.
void TerminalView::SetFont(const std::string& family, int pixel_height) {
  // The family and height are kept as asked for, even when the fallback face is used below, and
  // the height stays unscaled.
  font_name_ = family;
  font_height_ = pixel_height;
  const int height = ToPixels(window_, pixel_height);
  HFONT font = MakeFont(std::wstring(family.begin(), family.end()), height);
  HDC dc = ::GetDC(window_);
  HGDIOBJ old = ::SelectObject(dc, font);
  if (!IsFixedPitch(dc)) {
    // The family is not here, or not fixed-pitch: the system's fixed-pitch
    // face of that height.
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    font = MakeFont(L"", height);
    old = ::SelectObject(dc, font);
  }
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  SIZE m{};
  ::GetTextExtentPoint32W(dc, L"M", 1, &m);
  ::SelectObject(dc, old);
  ::ReleaseDC(window_, dc);
  // The old font goes only after the new one has been made and measured; font_ may still be null
  // here.
  if (font_) ::DeleteObject(font_);
  font_ = font;
  // Neither size may be 0: PositionAt divides by both, and the row loop in Paint would never reach
  // the bottom with a row height of 0. One letter is enough to measure because the face is
  // fixed-pitch. Relayout comes last, once the new sizes are in place.
  cell_width_ = std::max<int>(1, m.cx);
  row_height_ = std::max<int>(1, metrics.tmHeight);
  ascent_ = metrics.tmAscent;
  Relayout();
}

// The window is invalidated without erasing, since Paint fills the whole background itself.
void TerminalView::SetColors(std::uint32_t background, std::uint32_t text) {
  background_ = background;
  text_color_ = text;
  ::InvalidateRect(window_, nullptr, FALSE);
}

// Into a bitmap first, then onto the screen in one piece: no flicker.
void TerminalView::PaintBuffered(HDC dc, const RECT& area) {
  RECT client{};
  ::GetClientRect(window_, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  HDC memory = ::CreateCompatibleDC(dc);
  // Made to match dc, not memory: a new memory DC holds a one-pixel monochrome bitmap, and a
  // bitmap matching that would lose the colours. Paint draws the full client area into it, and
  // only the part in area is copied out.
  HBITMAP bitmap = ::CreateCompatibleBitmap(dc, client.right, client.bottom);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  Paint(memory, client.right, client.bottom);
  ::BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory, area.left, area.top,
           SRCCOPY);
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
}

// Draws the whole client area straight into the caller's DC, without the bitmap in between.
void TerminalView::PaintTo(HDC dc) {
  RECT client{};
  ::GetClientRect(window_, &client);
  Paint(dc, client.right, client.bottom);
}

// Draws in layers: background, each row's text, the selection over it and the caret on top. font_
// must be set before this runs; the DC gets its former font back at the end.
void TerminalView::Paint(HDC dc, int width, int height) {
  const RECT all{0, 0, width, height};
  HBRUSH background = ::CreateSolidBrush(background_);
  ::FillRect(dc, &all, background);
  ::DeleteObject(background);
  HGDIOBJ old_font = ::SelectObject(dc, font_);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);

  const RowLayout& layout = Editor().LayOutRows();
  const TerminalBuffer& text = Editor().Model().Text();
  const std::uint64_t columns = static_cast<std::uint64_t>(layout.Columns());
  const TextPos from = Editor().SelectionFrom();
  const TextPos to = Editor().SelectionTo();
  const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF highlight_text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  // One fixed advance per column holds every glyph to the cell grid, whatever width the font gives
  // it. RowCells stops at this many columns, so the array is long enough for each row.
  std::vector<INT> advances(columns, cell_width_);
  std::string scratch;
  Row row = layout.RowAt(Editor().FindTopRow());
  // A last row that is only partly in view is drawn too: with a height of 50 and rows of 16, rows
  // start at 0, 16, 32 and 48.
  for (int i = 0; i * row_height_ < height; ++i) {
    const std::string_view bytes = text.Peek(row.start, row.stop - row.start, scratch);
    const std::wstring cells = RowCells(bytes, columns);
    const int y = i * row_height_;
    ::SetTextColor(dc, text_color_);
    ::ExtTextOutW(dc, kMargin, y + ascent_, 0, nullptr, cells.data(), static_cast<UINT>(cells.size()), advances.data());
    // The selected part drawn again over its highlight; a selected line
    // break shows as one highlighted cell after the line.
    const RowSelection sel = SelectionInRow(row, bytes, from, to, columns);
    // Equal ends mean that nothing in this row is selected. Cells 3 to 7 at a cell width of 8 mark
    // the pixels from kMargin + 24 to kMargin + 56.
    if (sel.HighlightEnd() > sel.first_cell) {
      const int ca = static_cast<int>(sel.first_cell);
      const int cb = static_cast<int>(sel.HighlightEnd());
      const RECT marked{kMargin + ca * cell_width_, y, kMargin + cb * cell_width_, y + row_height_};
      HBRUSH brush = ::CreateSolidBrush(highlight);
      ::FillRect(dc, &marked, brush);
      ::DeleteObject(brush);
      ::SetTextColor(dc, highlight_text);
      // The highlight may reach past the text, over the cell that shows the line break. With 5
      // cells of text and a highlight from 2 to 6, the count is 5 - 2 = 3 glyphs over 4 marked
      // cells; an empty row gives 0 and draws none.
      const int count = std::min<int>(cb, static_cast<int>(cells.size())) - ca;
      if (count > 0) {
        ::ExtTextOutW(dc, marked.left, y + ascent_, 0, nullptr, cells.data() + ca, static_cast<UINT>(count),
                      advances.data());
      }
    }
    if (!layout.Advance(row)) break;
  }
  if (focused_) PaintCaret(dc);
  ::SelectObject(dc, old_font);
}

// Gives the caret's top left corner in client pixels. When its row is out of view the result is
// false and x and y are left as they were.
bool TerminalView::CaretPlace(int& x, int& y) {
  const RowLayout& layout = Editor().LayOutRows();
  const TextPos caret = Editor().Caret();
  const Row row = layout.RowContaining(caret);
  // Both row numbers are made signed before subtracting, so a caret in row 10 with row 12 on top
  // gives -2 and not a huge number.
  const std::int64_t line = static_cast<std::int64_t>(row.number) - static_cast<std::int64_t>(Editor().FindTopRow());
  // A line equal to PageRows() still counts, as Paint also draws a bottom row that is cut off.
  if (line < 0 || line > Editor().PageRows()) return false;
  RECT client{};
  ::GetClientRect(window_, &client);
  // Held back from the right edge so that the whole bar shows: in a client area 640 wide, x is at
  // most 638.
  x = std::min<int>(kMargin + static_cast<int>(layout.ColumnOf(row, caret)) * cell_width_, client.right - kCaretWidth);
  y = static_cast<int>(line) * row_height_;
  return true;
}

void TerminalView::PaintCaret(HDC dc) {
  int x = 0;
  int y = 0;
  if (!CaretPlace(x, y)) return;
  const RECT bar{x, y, x + kCaretWidth, y + row_height_};
  HBRUSH brush = ::CreateSolidBrush(text_color_);
  ::FillRect(dc, &bar, brush);
  ::DeleteObject(brush);
}

// The system's caret stays hidden, but goes where ours is drawn, so that
// screen readers and magnifiers follow it.
void TerminalView::MoveSystemCaret() {
  int x = 0;
  int y = 0;
  if (focused_ && CaretPlace(x, y)) ::SetCaretPos(x, y);
}

TextPos TerminalView::PositionAt(int x, int y) {
  // Division in C++ rounds towards zero, which would put a point just above the window in row 0.
  // The second form rounds down: with rows of 16, y = -1 gives -16 / 16 = -1 and y = -17 gives -32
  // / 16 = -2.
  const std::int64_t row = y >= 0 ? y / row_height_ : (y - row_height_ + 1) / row_height_;
  // The column keeps its fraction: 12 pixels past the margin with cells of 8 is 1.5. Left of the
  // margin it is negative.
  return Editor().PositionAt(row, static_cast<double>(x - kMargin) / cell_width_);
}

}  // namespace lunesk

// Rows painted from ready-made glyph cells look, pixel for pixel, as each
// glyph drawn as text in its cell looks: every byte value, plain and
// selected, at whole and doubled pixel ratios, in faces whose glyphs fit
// their cells and in ones whose ink reaches out of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <string>

#include "platform/ui/terminal/qt/terminal_view.h"
#include "platform/ui/terminal/terminal_glyphs.h"

namespace lunesk {
namespace {

const QColor kBase(0, 0, 0);
const QColor kText(0, 255, 0);
const QColor kHighlight(0, 0, 255);
const QColor kHighlightedText(255, 255, 255);

// Every byte value but those that break or space a line instead of showing.
std::string ShownBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) {
    if (b != '\t' && b != '\n' && b != '\r') bytes.push_back(static_cast<char>(b));
  }
  return bytes;
}

struct CellCase {
  const char* name;
  int pixel_size;
  bool bold;
  bool italic;  // slanted glyphs reach into the next cell
  qreal pixel_ratio;
};

class GlyphCellsTest : public testing::TestWithParam<CellCase> {
 protected:
  void SetUp() override {
    const CellCase& c = GetParam();
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(c.pixel_size);
    font.setBold(c.bold);
    font.setItalic(c.italic);
    view_.setFont(font);
    QPalette palette = view_.palette();
    palette.setColor(QPalette::Base, kBase);
    palette.setColor(QPalette::Text, kText);
    palette.setColor(QPalette::Highlight, kHighlight);
    palette.setColor(QPalette::HighlightedText, kHighlightedText);
    view_.setPalette(palette);
    view_.resize(700, 300);
    view_.show();
    view_.SetText(ShownBytes());
    QApplication::processEvents();
  }
  QImage Blank() const {
    const qreal ratio = GetParam().pixel_ratio;
    QImage image(view_.viewport()->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kBase);
    return image;
  }
  // Without the focus, so that no caret paints into a cell.
  QImage Painted() {
    view_.clearFocus();
    QApplication::processEvents();
    QImage image = Blank();
    view_.viewport()->render(&image);
    return image;
  }
  // Each glyph drawn as text at its cell, row by row: first the plain ones,
  // then the row's selected cells highlighted over them and their glyphs
  // drawn over the highlight.
  QImage Expected(std::size_t from, std::size_t to) {
    const std::string bytes = ShownBytes();
    const int ascent = QFontMetrics(view_.font()).ascent();
    QImage image = Blank();
    QPainter painter(&image);
    painter.setFont(view_.font());
    const auto draw = [&](std::size_t i) {
      const unsigned char byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0xAD) return;  // a soft hyphen shows nothing inside a line
      const QRect cell = view_.CellRect(TextOffset{i});
      painter.drawText(cell.x(), cell.y() + ascent, QString(QChar(GlyphFor(byte))));
    };
    const auto selected = [&](std::size_t i) { return i >= from && i < to; };
    const int cells_right =
        view_.CellRect(TextOffset{0}).x() + view_.ColumnCount() * view_.CellRect(TextOffset{0}).width();
    std::size_t row_start = 0;
    while (row_start < bytes.size()) {
      const int y = view_.CellRect(TextOffset{row_start}).y();
      std::size_t row_end = row_start;
      while (row_end < bytes.size() && view_.CellRect(TextOffset{row_end}).y() == y) ++row_end;
      painter.setPen(kText);
      for (std::size_t i = row_start; i < row_end; ++i) {
        if (!selected(i)) draw(i);
      }
      for (std::size_t i = row_start; i < row_end; ++i) {
        // A blank that hangs past the row's cells is not shown.
        const QRect cell = view_.CellRect(TextOffset{i});
        if (selected(i) && cell.x() < cells_right) painter.fillRect(cell, kHighlight);
      }
      painter.setPen(kHighlightedText);
      for (std::size_t i = row_start; i < row_end; ++i) {
        if (selected(i)) draw(i);
      }
      row_start = row_end;
    }
    return image;
  }
  // Where two images first differ, for the failure message.
  static std::string FirstDifference(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        if (a.pixel(x, y) != b.pixel(x, y)) {
          return "first differing pixel at " + std::to_string(x) + "," + std::to_string(y);
        }
      }
    }
    return "no pixel differs";
  }
  TerminalView view_;
};

TEST_P(GlyphCellsTest, EveryByteValueLooksAsItsGlyphDrawnAsText) {
  const QImage painted = Painted();
  const QImage expected = Expected(0, 0);
  ASSERT_EQ(painted.size(), expected.size());
  EXPECT_TRUE(painted == expected) << FirstDifference(painted, expected);
}

TEST_P(GlyphCellsTest, SelectedBytesLookAsTheirGlyphsDrawnOverTheHighlight) {
  // Starts and ends inside rows, so that rows mix plain and selected cells.
  const std::size_t from = 37;
  const std::size_t to = 190;
  view_.SetSelection(TextOffset{from}, to - from);
  const QImage painted = Painted();
  const QImage expected = Expected(from, to);
  ASSERT_EQ(painted.size(), expected.size());
  EXPECT_TRUE(painted == expected) << FirstDifference(painted, expected);
}

INSTANTIATE_TEST_SUITE_P(Faces, GlyphCellsTest,
                         testing::Values(CellCase{"small", 11, false, false, 1},
                                         CellCase{"large_bold", 17, true, false, 1},
                                         CellCase{"italic", 13, false, true, 1},
                                         CellCase{"doubled_pixels", 11, false, false, 2}),
                         [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lunesk

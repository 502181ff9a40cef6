// Cost of painting the terminal area's rows alone: a screen of text rows and
// a screen of HEX rows rendered again and again into an image of the format
// a window's backing store has. Figures per repaint, per row and per glyph;
// under callgrind, collect only PaintLoop for instruction counts.
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ui/terminal/qt/terminal_view.h"

namespace lunesk {

namespace {

std::string Rows(const std::string& piece, int columns, int rows) {
  std::string row;
  while (row.size() + piece.size() <= static_cast<std::size_t>(columns)) row += piece;
  std::string text;
  for (int i = 0; i < rows; ++i) text += row + "\r\n";
  return text;
}

// Kept out of line so that callgrind can collect it alone.
__attribute__((noinline)) void PaintLoop(QWidget* area, QImage& image, int repaints) {
  for (int i = 0; i < repaints; ++i) area->render(&image);
}

void Measure(TerminalView& view, const char* name, const std::string& piece, int repaints) {
  view.SetText(Rows(piece, view.ColumnCount(), view.VisibleRowCount() + 1));
  QApplication::processEvents();
  QImage image(view.viewport()->size(), QImage::Format_RGB32);
  PaintLoop(view.viewport(), image, 1);  // builds what is built once
  QElapsedTimer timer;
  timer.start();
  PaintLoop(view.viewport(), image, repaints);
  const double us = timer.nsecsElapsed() / 1e3 / repaints;
  const int rows = view.VisibleRowCount() + 1;  // the partly visible row too
  const int row_bytes = static_cast<int>(Rows(piece, view.ColumnCount(), 1).size()) - 2;
  std::printf("%s: %d rows of %d bytes: %.1f us per repaint, %.2f us per row, %.3f us per glyph\n", name, rows,
              row_bytes, us, us / rows, us / (rows * row_bytes));
}

}  // namespace

}  // namespace lunesk

int main(int argc, char** argv) {
  using namespace lunesk;
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const int repaints = argc > 1 ? std::atoi(argv[1]) : 500;
  QApplication app(argc, argv);
  TerminalView view;
  QFont font(QStringLiteral("Monospace"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(11);
  view.setFont(font);
  QPalette palette = view.palette();
  palette.setColor(QPalette::Base, Qt::black);
  palette.setColor(QPalette::Text, QColor(0, 255, 0));
  view.setPalette(palette);
  view.resize(412, 415);
  view.show();
  QApplication::processEvents();
  Measure(view, "text", "The quick brown fox jumps over the lazy dog; 0123456789 ", repaints);
  Measure(view, "HEX", "4F 0A ", repaints);
  return 0;
}

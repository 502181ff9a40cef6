#pragma once
// The colours and the cell grid the terminal text is painted with.
#include <QColor>

namespace lunesk {

struct PaintStyle {
  QColor background;
  QColor text;
  QColor highlight;
  QColor highlighted_text;
  int cell_width = 8;
  int row_height = 16;
  int ascent = 12;
  int margin = 2;
};

}  // namespace lunesk

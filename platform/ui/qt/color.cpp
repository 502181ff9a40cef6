/*
 * Turns a TColor into a QColor, reading the two system colours from the application palette at
 * each call.
 */
#include "platform/ui/qt/color.h"

#include <QApplication>
#include <QPalette>

namespace lunesk {

QColor ToQColor(TColor color) {
  switch (color) {
    case clBtnFace:
      return QApplication::palette().color(QPalette::Button);
    case clWindowText:
      return QApplication::palette().color(QPalette::WindowText);
    default:
      // Red is the lowest byte: 0x0000FF gives pure red, 0xFF0000 pure blue.
      return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  }
}

}  // namespace lunesk

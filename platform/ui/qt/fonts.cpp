#include "platform/ui/qt/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace lunesk {

namespace {

// The first installed family of the list, nearest in width first, so that
// captions fit the places the window was designed with.
QFont PixelFont(const QStringList& families, QFont::StyleHint hint, bool fixed) {
  const QStringList installed = QFontDatabase::families();
  QFont font = fixed ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
  for (const QString& family : families) {
    if (installed.contains(family, Qt::CaseInsensitive)) {
      font = QFont(family);
      break;
    }
  }
  font.setStyleHint(hint);
  font.setFixedPitch(fixed);
  font.setPixelSize(11);
  return font;
}

}  // namespace

QFont WindowFont() {
  return PixelFont({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial", "Nimbus Sans", "Helvetica"},
                   QFont::SansSerif, false);
}

QFont TerminalFont() {
  return PixelFont({"Courier", "Courier New", "Liberation Mono", "Nimbus Mono PS", "DejaVu Sans Mono"},
                   QFont::TypeWriter, true);
}

}  // namespace lunesk

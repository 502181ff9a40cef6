/*
 * Builds the window and terminal fonts, both 11 pixels high, with a system font standing in for a
 * missing family.
 */
#include "platform/ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

QFont PixelFont(const QString& family, QFont::StyleHint hint, bool fixed) {
  QFont font(family);
  if (!QFontDatabase::families().contains(family)) {
    // This replaces the whole font object, so hint, pitch and size must be set after it.
    font = fixed ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
  }
  font.setStyleHint(hint);
  font.setFixedPitch(fixed);
  font.setPixelSize(11);
  return font;
}

}  // namespace

QFont WindowFont() { return PixelFont(QStringLiteral("MS Sans Serif"), QFont::SansSerif, false); }
QFont TerminalFont() { return PixelFont(QStringLiteral("Courier"), QFont::TypeWriter, true); }

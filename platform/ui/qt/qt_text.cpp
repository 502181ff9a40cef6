/*
 * Converts text character by character, in both directions, through the code page functions.
 */
#include "platform/ui/qt/qt_text.h"

#include <QList>

#include "platform/sys/ansi_code_page.h"

namespace lunesk {

QString ToQString(std::string_view ansi) {
  QString text;
  text.reserve(static_cast<qsizetype>(ansi.size()));
  // Read as unsigned: where char is signed, bytes from 0x80 up would come out negative.
  for (unsigned char byte : ansi) text.append(QChar(static_cast<char16_t>(AnsiToUnicode(byte))));
  return text;
}

std::string FromQString(const QString& text) {
  std::string ansi;
  ansi.reserve(static_cast<size_t>(text.size()));
  // UCS-4 joins surrogate pairs, so such a character yields one byte, not two.
  for (char32_t code_point : text.toUcs4()) ansi.push_back(static_cast<char>(UnicodeToAnsi(code_point)));
  return ansi;
}

}  // namespace lunesk

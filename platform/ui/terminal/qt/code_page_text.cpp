/*
 * Offers plain text as its one format and converts the stored bytes on each request; any other
 * type yields an empty variant.
 */
#include "platform/ui/terminal/qt/code_page_text.h"

#include "platform/ui/qt/qt_text.h"

namespace lunesk {

namespace {
const QString kPlainText = QStringLiteral("text/plain");
}  // namespace

QStringList CodePageText::formats() const { return {kPlainText}; }

bool CodePageText::hasFormat(const QString& mime_type) const { return mime_type == kPlainText; }

QVariant CodePageText::retrieveData(const QString& mime_type, QMetaType) const {
  if (mime_type != kPlainText) return {};
  return ToQString(bytes_);
}

}  // namespace lunesk

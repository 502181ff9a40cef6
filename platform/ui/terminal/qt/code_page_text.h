#pragma once
// Terminal text offered to other programs as plain text, turned into Unicode
// only when one of them asks for it: a large selection costs no conversion
// that nobody wants.
#include <QMimeData>
#include <string>

namespace lunesk {

class CodePageText : public QMimeData {
 public:
  explicit CodePageText(std::string bytes) : bytes_(std::move(bytes)) {}

  QStringList formats() const override;
  bool hasFormat(const QString& mime_type) const override;

 protected:
  QVariant retrieveData(const QString& mime_type, QMetaType type) const override;

 private:
  std::string bytes_;  // in the code page
};

}  // namespace lunesk

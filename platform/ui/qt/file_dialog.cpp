#include "platform/ui/qt/file_dialog.h"

#include <QFileDialog>

namespace {

class QtSaveFileChooser : public SaveFileChooser {
 public:
  QString Choose(QWidget* parent, const QString& suggested_path) override {
    return QFileDialog::getSaveFileName(parent, QObject::tr("Save As"), suggested_path,
                                        QObject::tr("Text files (*.txt);;All files (*)"));
  }
};

std::unique_ptr<SaveFileChooser>& Chooser() {
  static std::unique_ptr<SaveFileChooser> chooser = std::make_unique<QtSaveFileChooser>();
  return chooser;
}

}  // namespace

std::unique_ptr<SaveFileChooser> SetSaveFileChooser(std::unique_ptr<SaveFileChooser> chooser) {
  if (!chooser) chooser = std::make_unique<QtSaveFileChooser>();
  Chooser().swap(chooser);
  return chooser;
}

QString ChooseSaveFileName(QWidget* parent, const QString& suggested_path) {
  return Chooser()->Choose(parent, suggested_path);
}

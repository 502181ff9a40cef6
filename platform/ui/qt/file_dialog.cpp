/*
 * Asks for a save path through one replaceable chooser, created on first use and kept for the
 * whole run. ChooseSaveFileName forwards to whichever is installed, by default one that runs a
 * QFileDialog until it is closed. The slot is never left empty by SetSaveFileChooser, so the call
 * needs no null test.
 */
#include "platform/ui/qt/file_dialog.h"

#include <QFileDialog>

namespace lunesk {

namespace {

const char kTextFilter[] = "Text files (*.txt)";
const char kAllFilter[] = "All files (*)";

// A name typed without an extension gets ".txt" while the text filter is
// chosen; the dialog adds it before it asks about replacing a file.
void FollowFilter(QFileDialog& dialog, const QString& filter) {
  // An empty suffix adds nothing, so under the other filter a name stays as typed.
  dialog.setDefaultSuffix(filter == QObject::tr(kTextFilter) ? QStringLiteral("txt") : QString());
}

class QtSaveFileChooser : public SaveFileChooser {
 public:
  QString Choose(QWidget* parent, const QString& suggested_path) override {
    QFileDialog dialog(parent, QObject::tr("Save As"), suggested_path,
                       QObject::tr(kTextFilter) + QStringLiteral(";;") + QObject::tr(kAllFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(suggested_path);
    // filterSelected reports only later changes; the suffix for the filter the dialog opens with
    // has to be set here.
    FollowFilter(dialog, dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected,
                     [&dialog](const QString& filter) { FollowFilter(dialog, filter); });
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
  }
};

std::unique_ptr<SaveFileChooser>& Chooser() {
  static std::unique_ptr<SaveFileChooser> chooser = std::make_unique<QtSaveFileChooser>();
  return chooser;
}

}  // namespace

std::unique_ptr<SaveFileChooser> SetSaveFileChooser(std::unique_ptr<SaveFileChooser> chooser) {
  if (!chooser) chooser = std::make_unique<QtSaveFileChooser>();
  // After the swap the parameter holds the previous chooser, whose ownership passes to the caller.
  Chooser().swap(chooser);
  return chooser;
}

QString ChooseSaveFileName(QWidget* parent, const QString& suggested_path) {
  return Chooser()->Choose(parent, suggested_path);
}

}  // namespace lunesk

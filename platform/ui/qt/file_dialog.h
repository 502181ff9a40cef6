#pragma once
// The desktop's standard "save as" dialog. Tests install their own chooser
// to answer it without a person.
#include <QString>
#include <memory>

class QWidget;

namespace lunesk {

// Asks where to save; returns the chosen path, or an empty string when the
// user cancelled.
class SaveFileChooser {
 public:
  virtual ~SaveFileChooser() = default;
  virtual QString Choose(QWidget* parent, const QString& suggested_path) = 0;
};

// Installs a chooser; returns the previous one. nullptr restores the real dialog.
std::unique_ptr<SaveFileChooser> SetSaveFileChooser(std::unique_ptr<SaveFileChooser> chooser);

// Shows the dialog, modal to `parent`, with `suggested_path` filled in; it
// asks before replacing an existing file. Empty when cancelled.
QString ChooseSaveFileName(QWidget* parent, const QString& suggested_path);

}  // namespace lunesk

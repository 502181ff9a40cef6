#include "platform/ui/terminal/qt/terminal_save.h"

#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "platform/ui/dispatcher.h"
#include "platform/ui/qt/file_dialog.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/terminal/qt/terminal_view.h"
#include "platform/ui/terminal/terminal_text_save.h"

namespace lunesk {

namespace {

// A file as Qt writes it; `commit` makes the written bytes its contents.
class QtSaveTarget : public SaveTarget {
 public:
  QtSaveTarget(std::unique_ptr<QFileDevice> file, std::function<bool(QFileDevice&)> commit)
      : file_(std::move(file)), commit_(std::move(commit)) {}
  bool Write(std::string_view bytes) override {
    return file_->write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
  }
  bool Finish() override { return commit_(*file_); }
  std::string Reason() const override { return FromQString(file_->errorString()); }

 private:
  std::unique_ptr<QFileDevice> file_;  // on failure a temporary file goes with it
  std::function<bool(QFileDevice&)> commit_;
};

std::string Shown(const QString& path) { return FromQString(QDir::toNativeSeparators(path)); }

// Opens without waiting: a pipe that nobody reads would otherwise hold the
// window until a reader came. Writes then wait as usual.
int OpenWithoutWaiting(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) FailToSave(Shown(path), std::strerror(errno));
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// A device or a pipe cannot be replaced by a file: it takes the bytes itself.
QtSaveTarget Into(const QString& path) {
  auto file = std::make_unique<QFile>();
  if (!file->open(OpenWithoutWaiting(path), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    FailToSave(Shown(path), FromQString(file->errorString()));
  }
  // Closing flushes; a failure there is the last chance to hear of it.
  return QtSaveTarget(std::move(file), [](QFileDevice& f) {
    f.close();
    return f.error() == QFileDevice::NoError;
  });
}

QtSaveTarget Replacing(const QString& path) {
  auto file = std::make_unique<QSaveFile>(path);
  file->setDirectWriteFallback(true);  // a writable file in a read-only folder
  if (!file->open(QIODevice::WriteOnly)) FailToSave(Shown(path), FromQString(file->errorString()));
  return QtSaveTarget(std::move(file), [](QFileDevice& f) { return static_cast<QSaveFile&>(f).commit(); });
}

}  // namespace

void WriteTerminalText(const TerminalView& view, const QString& path) {
  const QFileInfo target(path);
  QtSaveTarget file = target.exists() && !target.isFile() && !target.isDir() ? Into(path) : Replacing(path);
  WriteSlices(view.Controller().Model(), file, Shown(path));
}

void SaveTerminalTextAs(TerminalView& view) {
  const QString path = ChooseSaveFileName(&view, QFile::decodeName(SuggestedSavePath().c_str()));
  if (path.isEmpty()) return;
  RunHandler([&] { WriteTerminalText(view, path); });
}

}  // namespace lunesk

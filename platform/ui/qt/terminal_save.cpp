#include "platform/ui/qt/terminal_save.h"

#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/sys/exception.h"
#include "platform/ui/dispatcher.h"
#include "platform/ui/qt/file_dialog.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/terminal/qt/terminal_view.h"

namespace lunesk {

namespace {

// Big enough that the system calls cost nothing beside the copying, small
// enough that a gigabyte of text is never copied whole.
constexpr std::size_t kSlice = std::size_t{1} << 20;

[[noreturn]] void Fail(const QString& path, const QString& reason) {
  throw Exception("Cannot save " + FromQString(QDir::toNativeSeparators(path)) + ": " + FromQString(reason));
}

// The text cannot change meanwhile: nothing is appended while the GUI
// thread is busy here, so the slices stay where they were counted.
void WriteSlices(const TerminalView& view, QFileDevice& file, const QString& path) {
  const std::size_t length = view.Length();
  for (std::size_t at = 0; at < length; at += kSlice) {
    const std::string slice = view.TextRange(TextOffset{at}, TextOffset{at + kSlice});
    if (file.write(slice.data(), static_cast<qint64>(slice.size())) != static_cast<qint64>(slice.size())) {
      Fail(path, file.errorString());
    }
  }
}

// Opens without waiting: a pipe that nobody reads would otherwise hold the
// window until a reader came. Writes then wait as usual.
int OpenWithoutWaiting(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) Fail(path, QString::fromLocal8Bit(std::strerror(errno)));
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// A device or a pipe cannot be replaced by a file: it takes the bytes itself.
void WriteInto(const TerminalView& view, const QString& path) {
  QFile file;
  if (!file.open(OpenWithoutWaiting(path), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    Fail(path, file.errorString());
  }
  WriteSlices(view, file, path);
  file.close();  // flushes; a failure there is the last chance to hear of it
  if (file.error() != QFileDevice::NoError) Fail(path, file.errorString());
}

}  // namespace

void WriteTerminalText(const TerminalView& view, const QString& path) {
  if (const QFileInfo target(path); target.exists() && !target.isFile() && !target.isDir()) {
    return WriteInto(view, path);
  }
  QSaveFile file(path);
  file.setDirectWriteFallback(true);  // a writable file in a read-only folder
  if (!file.open(QIODevice::WriteOnly)) Fail(path, file.errorString());
  WriteSlices(view, file, path);  // on failure the temporary file goes with `file`
  if (!file.commit()) Fail(path, file.errorString());
}

void SaveTerminalTextAs(TerminalView& view) {
  const QString path = ChooseSaveFileName(&view, QDir::current().filePath(QStringLiteral("terminal.txt")));
  if (path.isEmpty()) return;
  RunHandler([&] { WriteTerminalText(view, path); });
}

}  // namespace lunesk

// "Save As..." of the terminal area, picked from its context menu as a user
// does: the file holds the terminal text byte for byte in both modes;
// cancelling writes nothing; a failed write is shown and loses nothing.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/ui/qt/file_dialog.h"
#include "tests/app/line/line_window.h"
#include "tests/support/context_menu_answer.h"
#include "tests/support/eventually.h"
#include "tests/support/ordinary_user.h"

namespace lunesk {

namespace {

namespace fs = std::filesystem;

// Answers the save dialog with a fixed path ("" cancels) and remembers the
// question.
class DialogAnswer {
 public:
  explicit DialogAnswer(std::string path) : path_(std::move(path)) {
    previous_ = SetSaveFileChooser(std::make_unique<Chooser>(this));
  }
  ~DialogAnswer() { SetSaveFileChooser(std::move(previous_)); }

  int asked = 0;
  std::string suggested;
  QWidget* parent = nullptr;

 private:
  class Chooser : public SaveFileChooser {
   public:
    explicit Chooser(DialogAnswer* owner) : owner_(owner) {}
    QString Choose(QWidget* parent, const QString& suggested_path) override {
      ++owner_->asked;
      owner_->suggested = suggested_path.toStdString();
      owner_->parent = parent;
      return QString::fromStdString(owner_->path_);
    }

   private:
    DialogAnswer* owner_;
  };

  std::string path_;
  std::unique_ptr<SaveFileChooser> previous_;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class SaveAsTest : public LineWindow {
 protected:
  QWidget* Area() const { return form->Memo1->Widget(); }

  // Opens the terminal area's context menu with a right click, delivered
  // through the window system as the mouse's is, or with the menu key, and
  // presses `key` in the menu that appears. Returns the menu's items.
  QStringList PickFromContextMenu(Qt::Key key, bool by_keyboard = false) {
    ContextMenuAnswer answer(key);
    QWidget* window = form->Widget();
    if (by_keyboard) {
      // What the window system makes of the menu key: a request to the
      // widget with the focus.
      QWidget* focus = QApplication::focusWidget();
      EXPECT_EQ(focus, Area());
      if (!focus) return answer.Items();
      const QPoint at = focus->rect().center();
      QContextMenuEvent request(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
      QApplication::sendEvent(focus, &request);
    } else {
      const QPoint at = Area()->mapTo(window, Area()->rect().center());
      QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    }
    EXPECT_TRUE(answer.Answered()) << "no context menu appeared";
    return answer.Items();
  }

  void SaveAs(bool by_keyboard = false) {
    const QStringList items = PickFromContextMenu(Qt::Key_S, by_keyboard);
    EXPECT_TRUE(items.contains("&Save As...")) << items.join('|').toStdString();
  }

  // Puts `bytes` in the terminal area by sending them from the far end.
  void Receive(const std::string& bytes, const std::string& shown) {
    pty.Write(bytes);
    ASSERT_EVENTUALLY_EQ(Shown(), shown);
  }

  std::string Folder() const { return home.Path(); }
  // A folder of the ordinary user's, so that only its own mode stands in the way.
  std::string UserFolder(const std::string& name, mode_t mode) const {
    GiveToOrdinaryUser(Folder());
    const std::string folder = Folder() + "/" + name;
    fs::create_directory(folder);
    GiveToOrdinaryUser(folder);
    ::chmod(folder.c_str(), mode);
    return folder;
  }
};

TEST_F(SaveAsTest, TheFileHoldsTheTextByteForByte) {
  std::string high;
  for (int code = 128; code < 256; ++code) high += static_cast<char>(code);
  const std::string received = std::string("line\r\nlone CR\rlone LF\n\tTab, NUL:\0, ctrl \x1B\x7F;", 41) + high;
  std::string shown = received;
  shown[shown.find('\0')] = '\x01';
  Connect();
  Receive(received, shown);
  const std::string path = Folder() + "/saved.txt";
  WriteFile(path, std::string(5000, 'x'));  // an older, longer file is replaced whole
  DialogAnswer dialog(path);
  SaveAs();
  EXPECT_EQ(dialog.asked, 1);
  EXPECT_EQ(ReadFile(path), shown);
  EXPECT_EQ(Shown(), shown);
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(SaveAsTest, HexModeSavesTheHexText) {
  Connect();
  form->Chbx2->SetChecked(true);
  Receive(std::string("0\r\n\0\xFF", 5), "30 0D 0A 00 FF ");
  const std::string path = Folder() + "/hex.txt";
  DialogAnswer dialog(path);
  form->Memo1->SetFocus();
  SaveAs(true);
  EXPECT_EQ(ReadFile(path), "30 0D 0A 00 FF ");
}

// More than three slices of the store, appended as the receive path does, so
// that the seams between slices are checked byte for byte.
TEST_F(SaveAsTest, ATextOfManySlicesIsSavedWhole) {
  std::string text(3 * (1 << 20) + 7, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>((i * 7 + i / 256) % 255 + 1);
  form->Memo1->Append(text);
  const std::string path = Folder() + "/big.txt";
  DialogAnswer dialog(path);
  SaveAs();
  const std::string saved = ReadFile(path);
  EXPECT_EQ(saved.size(), text.size());
  EXPECT_TRUE(saved == text);
}

TEST_F(SaveAsTest, TheDialogSuggestsTerminalTxtHereAndCancellingWritesNothing) {
  Connect();
  Receive("kept", "kept");
  DialogAnswer dialog("");
  SaveAs();
  EXPECT_EQ(dialog.asked, 1);
  EXPECT_EQ(dialog.suggested, Folder() + "/terminal.txt");
  EXPECT_EQ(dialog.parent, Area());
  for (const auto& entry : fs::directory_iterator(Folder())) {
    EXPECT_TRUE(entry.is_directory() || entry.is_symlink()) << "written: " << entry.path();
  }
  EXPECT_EQ(Shown(), "kept");
  EXPECT_TRUE(messages.Messages().empty());
}

// Answers the desktop's own save dialog when it comes up: picks the filter
// `filter` (empty: leaves it), types `typed` into the name box and presses
// Enter. Returns the dialog's mode and first offered file through the
// arguments; reports when no dialog appeared.
class RealDialogAnswer {
 public:
  RealDialogAnswer(QString filter, QString typed) : filter_(std::move(filter)), typed_(std::move(typed)) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Answer(); });
    poll_.start();
  }
  bool Appeared() const { return !poll_.isActive(); }

  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  QStringList offered;

 private:
  void Answer() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    poll_.stop();
    mode = dialog->acceptMode();
    offered = dialog->selectedFiles();
    if (!filter_.isEmpty()) PickFilter(*dialog);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    EXPECT_NE(name, nullptr);
    if (name) {
      name->selectAll();
      QTest::keyClicks(name, typed_);
      QTest::keyClick(name, Qt::Key_Return);
    }
    if (dialog->isVisible()) dialog->reject();
  }

  // With the keyboard in the dialog's list of filters, as a user picks one.
  void PickFilter(QFileDialog& dialog) {
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    const int wanted = types->findText(filter_);
    ASSERT_GE(wanted, 0) << filter_.toStdString();
    types->setFocus();
    while (types->currentIndex() != wanted)
      QTest::keyClick(types, types->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
  }

  QString filter_;
  QString typed_;
  QTimer poll_;
};

// Without a stand-in the desktop's own save dialog comes up, offering
// "terminal.txt" in the current folder; a name typed into it and Enter
// choose where the text goes.
TEST_F(SaveAsTest, TheRealDialogIsTheStandardSaveDialog) {
  form->Memo1->Append("via the dialog");
  RealDialogAnswer answer({}, QStringLiteral("typed.txt"));
  SaveAs();
  EXPECT_TRUE(answer.Appeared()) << "no dialog appeared";
  EXPECT_EQ(answer.mode, QFileDialog::AcceptSave);
  EXPECT_EQ(answer.offered, QStringList{QString::fromStdString(Folder() + "/terminal.txt")});
  EXPECT_EQ(ReadFile(Folder() + "/typed.txt"), "via the dialog");
}

// A name typed without an extension gets ".txt" while "Text files" is the
// chosen filter, as on the desktop the program comes from; a name with an
// extension of its own, or any name under "All files", is kept as typed.
TEST_F(SaveAsTest, ANameWithoutExtensionGetsTxtWhileTextFilesIsChosen) {
  const struct {
    const char* filter;
    const char* typed;
    const char* saved;
  } cases[] = {
      {"", "plain", "plain.txt"},
      {"Text files (*.txt)", "log.2026", "log.2026"},
      {"Text files (*.txt)", "board.log", "board.log"},
      {"All files (*)", "raw", "raw"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.filter) + " / " + c.typed);
    form->Memo1->SetText("");
    form->Memo1->Append(c.typed);
    RealDialogAnswer answer(QString::fromLatin1(c.filter), QString::fromLatin1(c.typed));
    SaveAs();
    EXPECT_TRUE(answer.Appeared()) << "no dialog appeared";
    EXPECT_EQ(ReadFile(Folder() + "/" + c.saved), c.typed);
    if (std::string(c.saved) != c.typed) {
      EXPECT_FALSE(fs::exists(Folder() + "/" + c.typed));
    }
  }
}

// The folder takes no new file, but the file in it may be written: it is
// written in place.
TEST_F(SaveAsTest, AWritableFileInAReadOnlyFolderIsWritten) {
  const std::string folder = UserFolder("read-only", 0755);
  const std::string path = folder + "/terminal.txt";
  WriteFile(path, "an older and longer text");
  GiveToOrdinaryUser(path);
  ::chmod(folder.c_str(), 0555);
  form->Memo1->Append("new\r\n");
  DialogAnswer dialog(path);
  {
    ActingAsOrdinaryUser user;
    ASSERT_TRUE(user.ok());
    SaveAs();
  }
  ::chmod(folder.c_str(), 0700);
  EXPECT_TRUE(messages.Messages().empty()) << messages.Texts()[0];
  EXPECT_EQ(ReadFile(path), "new\r\n");
}

struct FailureCase {
  const char* name;
  std::string path;
  const char* reason;
  bool as_ordinary_user;  // root may write anywhere
};

TEST_F(SaveAsTest, AFailedWriteIsShownNamingFileAndReasonAndTheTextStays) {
  const std::string read_only = UserFolder("read-only", 0555);
  const std::string pipe = Folder() + "/unread-pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const FailureCase cases[] = {
      {"a pipe nobody reads", pipe, "No such device or address", false},
      {"full disk", "/dev/full", "No space left on device", false},
      {"missing folder", Folder() + "/missing/terminal.txt", "No such file or directory", false},
      {"read-only folder", read_only + "/terminal.txt", "Permission denied", true},
      {"a folder", Folder(), "directory", false},
  };
  Connect();
  Receive("abc\r\n", "abc\r\n");
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = messages.Messages().size();
    DialogAnswer dialog(c.path);
    if (c.as_ordinary_user) {
      ActingAsOrdinaryUser user;
      ASSERT_TRUE(user.ok());
      SaveAs();
    } else {
      SaveAs();
    }
    ASSERT_EQ(messages.Messages().size(), before + 1);
    const ShownMessage& shown = messages.Messages().back();
    EXPECT_EQ(shown.kind, MessageKind::Error);
    EXPECT_NE(shown.text.find(c.path), std::string::npos) << shown.text;
    EXPECT_NE(shown.text.find(c.reason), std::string::npos) << shown.text;
    EXPECT_EQ(Shown(), "abc\r\n");
  }
  EXPECT_FALSE(fs::exists(read_only + "/terminal.txt"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));  // written into, never replaced
  ::chmod(read_only.c_str(), 0700);
}

// The write fails halfway through (a file-size limit standing in for a disk
// that fills up): the file that was there stays whole, and nothing else is
// left behind.
TEST_F(SaveAsTest, ADiskFullHalfwayLeavesTheOldFileWhole) {
  form->Memo1->Append(std::string(3 << 20, 'z'));
  const std::string folder = Folder() + "/out";
  fs::create_directory(folder);
  const std::string path = folder + "/terminal.txt";
  WriteFile(path, "the old file");
  DialogAnswer dialog(path);
  rlimit old_limit{};
  ::getrlimit(RLIMIT_FSIZE, &old_limit);
  const rlimit small{1 << 20, old_limit.rlim_max};
  auto* old_handler = ::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &small);
  SaveAs();
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::signal(SIGXFSZ, old_handler);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_NE(messages.Texts()[0].find("File too large"), std::string::npos) << messages.Texts()[0];
  EXPECT_EQ(ReadFile(path), "the old file");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  EXPECT_EQ(form->Memo1->GetTextLen(), std::size_t{3} << 20);
}

}  // namespace

}  // namespace lunesk

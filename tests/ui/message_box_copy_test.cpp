// Ctrl+C in a message box copies the box's whole text, as the boxes of
// Windows do: real boxes, the key sent to the control that has the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/ui/message_box.h"

namespace lunesk {

namespace {

const std::string kRule = "---------------------------\n";

// Opens a box with `show`; from inside its modal loop, once it is up,
// runs `prepare` on it, presses the key where the focus is and closes it.
// Returns what the clipboard then held.
std::string CopiedFrom(const std::function<void()>& show, Qt::Key key, Qt::KeyboardModifiers modifiers,
                       const std::function<void(QMessageBox&)>& prepare = {}) {
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  QString copied;
  QTimer press;  // lives through the modal loop below
  QObject::connect(&press, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !QApplication::focusWidget()) return;
    press.stop();
    if (prepare) prepare(*box);
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    copied = QGuiApplication::clipboard()->text();
    box->accept();
  });
  press.start(10);
  auto real = SetMessagePresenter(nullptr);
  show();
  SetMessagePresenter(std::move(real));
  return copied.toStdString();
}

struct CopyCase {
  const char* name;
  std::function<void()> show;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  std::string copied;
};

TEST(MessageBoxCopy, CtrlCOrCtrlInsertCopiesCaptionTextAndButtons) {
  const std::string error = "COM2 (/dev/pts/7) was disconnected.\nLunesk connects again.";
  const CopyCase cases[] = {
      {"plain box, Ctrl+C", [] { ShowMessage("COM port error!"); }, Qt::Key_C, Qt::ControlModifier,
       kRule + "Lunesk\n" + kRule + "COM port error!\n" + kRule + "OK\n" + kRule},
      {"plain box, Ctrl+Insert", [] { ShowMessage("COM port error!"); }, Qt::Key_Insert, Qt::ControlModifier,
       kRule + "Lunesk\n" + kRule + "COM port error!\n" + kRule + "OK\n" + kRule},
      {"error display, two lines", [&] { ShowErrorMessage(error); }, Qt::Key_C, Qt::ControlModifier,
       kRule + "Lunesk\n" + kRule + error + "\n" + kRule + "OK\n" + kRule},
      {"error display, full stop added", [] { ShowErrorMessage("Read error (5), Input/output error"); }, Qt::Key_C,
       Qt::ControlModifier,
       kRule + "Lunesk\n" + kRule + "Read error (5), Input/output error.\n" + kRule + "OK\n" + kRule},
      // Any box of the program, such as a question with two buttons.
      {"question",
       [] {
         QMessageBox box(QMessageBox::Question, QStringLiteral("Lunesk"), QStringLiteral("Close?"),
                         QMessageBox::Yes | QMessageBox::No);
         box.exec();
       },
       Qt::Key_C, Qt::ControlModifier, kRule + "Lunesk\n" + kRule + "Close?\n" + kRule + "Yes   No\n" + kRule},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CopiedFrom(c.show, c.key, c.modifiers), c.copied);
  }
}

// Other keys keep their meaning: the clipboard stays as it was.
TEST(MessageBoxCopy, OtherKeysCopyNothing) {
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
      {Qt::Key_C, Qt::NoModifier}, {Qt::Key_C, Qt::AltModifier}, {Qt::Key_Insert, Qt::ShiftModifier}};
  for (const auto& [key, modifiers] : keys) {
    EXPECT_EQ(CopiedFrom([] { ShowMessage("COM port error!"); }, key, modifiers), "before") << key << " " << modifiers;
  }
}

// Part of the text selected in the box (a command to paste elsewhere) is
// copied as it is.
TEST(MessageBoxCopy, ASelectionInTheTextIsCopiedAsSelected) {
  const auto select_command = [](QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    label->setFocus();
    label->setSelection(11, 12);
  };
  const std::string copied =
      CopiedFrom([] { ShowMessage("Link it by ln -s a com3"); }, Qt::Key_C, Qt::ControlModifier, select_command);
  EXPECT_EQ(copied, "ln -s a com3");
}

}  // namespace

}  // namespace lunesk

/*
 * Sets up the real window on a pseudo-terminal and works it as a user would. The scratch folder
 * and the port links must be in place before the form is made, and the form is deleted before the
 * old working directory comes back. After Connect() has opened the port, SentSoFar() can tell what
 * the window wrote.
 */
#include "tests/app/line/line_window.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <filesystem>

namespace lunesk {

namespace {
constexpr char kMarker = '~';
}

LineWindow::LineWindow() {
  saved_directory_ = std::filesystem::current_path().string();
  std::filesystem::current_path(home.Path());
  home.LinkCom(2, pty.SlavePath());
  home.LinkCom(1, home.Path() + "/no-device");  // never the machine's own first port
  form = new TForm1;
  form->Show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
  form->Widget()->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
}

LineWindow::~LineWindow() {
  delete form;
  std::filesystem::current_path(saved_directory_);
}

void LineWindow::Pick(TComboBox* box, int index) {
  auto* combo = static_cast<QComboBox*>(box->Widget());
  combo->setCurrentIndex(index);
  // Qt emits this signal only for a choice made by the user, not for setCurrentIndex(), so it is
  // emitted by hand.
  emit combo->activated(index);
}

void LineWindow::TypeBaud(const std::string& digits) {
  form->cb2->SetText("");
  form->cb2->SetFocus();
  for (char digit : digits) Type(Qt::Key_0 + (digit - '0'), Qt::NoModifier, QString(QChar(digit)));
}

void LineWindow::Connect() {
  Pick(form->cb1, 1);
  form->chbx3->SetChecked(true);
  ASSERT_TRUE(form->VaComm1->Active());
}

std::string LineWindow::SentSoFar() {
  form->VaComm1->WriteChar(kMarker);
  std::string sent;
  for (;;) {
    const std::string byte = pty.Read(1);
    if (byte.empty()) {
      ADD_FAILURE() << "the marker never reached the far end";
      return sent;
    }
    // Bytes arrive in order, so all that was sent earlier precedes the marker. A test that sends
    // '~' itself would end the reading early.
    if (byte[0] == kMarker) return sent;
    sent += byte;
  }
}

QWidget* LineWindow::Focus() const { return QApplication::focusWidget(); }

}  // namespace lunesk

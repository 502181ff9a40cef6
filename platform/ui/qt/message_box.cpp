// The message boxes on Qt.
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <algorithm>

#include "platform/ui/qt/qt_text.h"

namespace lunesk {

namespace {

// Frame buttons a title bar may carry beside the title: the window menu,
// minimise, maximise and close, each about a title bar high.
constexpr int kFrameButtons = 4;

// The width the title bar needs to show the whole caption: its text (title
// bars often use the bold face), the frame's buttons and a button's width of
// gaps. No wider than the screen.
int TitleBarWidth(const QMessageBox& box) {
  QFont title_font = box.font();
  title_font.setBold(true);
  const int text = QFontMetrics(title_font).horizontalAdvance(box.windowTitle());
  const int button = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
  int width = text + (kFrameButtons + 1) * button;
  if (const QScreen* screen = box.screen()) width = std::min(width, screen->availableGeometry().width());
  return width;
}

// The box sizes itself to its text; a row spanning its layout keeps it at
// least as wide as its title needs.
void KeepTitleWhole(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const QMargins margins = grid->contentsMargins();
  const int inner = TitleBarWidth(box) - margins.left() - margins.right();
  grid->addItem(new QSpacerItem(inner, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

QMessageBox::Icon IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Error:
      return QMessageBox::Critical;
    case MessageKind::Question:
      return QMessageBox::Question;
    case MessageKind::Plain:
      break;
  }
  return QMessageBox::NoIcon;
}

// Shows the box modally, centred on the screen; the button that ended it.
int Run(QMessageBox& box) {
  // Device names and paths are shown as they are, never read as markup,
  // and a command in the text can be selected and copied.
  box.setTextFormat(Qt::PlainText);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  KeepTitleWhole(box);
  box.adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    box.move(screen->availableGeometry().center() - box.rect().center());
  }
  return box.exec();  // a nested loop: received bytes keep appearing behind the box
}

// The window the user is working in owns the box, which stays above it, as
// the boxes on Windows do; with no window active, none.
QWidget* BoxOwner() { return QApplication::activeWindow(); }

// Without the application object no box can be made: a start that failed
// before it or after it has gone has said so on standard error already.
bool ToolkitRunning() { return QApplication::instance() != nullptr; }

class QtMessagePresenter : public MessagePresenter {
 public:
  void Present(MessageKind kind, const std::string& caption, const std::string& text) override {
    if (!ToolkitRunning()) return;
    QMessageBox box(IconOf(kind), ToQString(caption), ToQString(text), QMessageBox::Ok, BoxOwner());
    Run(box);
  }
  // Enter takes No, and so do Escape and the frame's close button.
  bool Ask(const std::string& caption, const std::string& text) override {
    if (!ToolkitRunning()) return false;
    QMessageBox box(QMessageBox::Question, ToQString(caption), ToQString(text), QMessageBox::Yes | QMessageBox::No,
                    BoxOwner());
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return Run(box) == QMessageBox::Yes;
  }
};

}  // namespace

std::unique_ptr<MessagePresenter> SystemMessagePresenter() { return std::make_unique<QtMessagePresenter>(); }

}  // namespace lunesk

// The behaviour table's driver on Qt: keys sent to the widget that holds the
// focus (or to the open list), the context menu opened by a keyboard
// request and answered with its access key, the clipboard Qt's own.
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/memo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/panel.h"
#include "platform/ui/qt/file_dialog.h"
#include "tests/support/context_menu_answer.h"
#include "tests/ui/behaviour/behaviour_driver.h"
#include "tests/ui/behaviour/shown_messages.h"

namespace lunesk {

namespace {

// A key event in Qt carries the key and its text separately. The text is empty for keys that make
// no character.
struct KeyOf {
  Qt::Key key;
  const char* text;
};

KeyOf QtKey(DriverKey key) {
  switch (key) {
    case DriverKey::kEnter:
      return {Qt::Key_Return, "\r"};
    case DriverKey::kBackspace:
      return {Qt::Key_Backspace, "\b"};
    case DriverKey::kEscape:
      return {Qt::Key_Escape, "\x1B"};
    case DriverKey::kTab:
      return {Qt::Key_Tab, "\t"};
    case DriverKey::kLeft:
      return {Qt::Key_Left, ""};
    case DriverKey::kRight:
      return {Qt::Key_Right, ""};
    case DriverKey::kUp:
      return {Qt::Key_Up, ""};
    case DriverKey::kDown:
      return {Qt::Key_Down, ""};
    case DriverKey::kHome:
      return {Qt::Key_Home, ""};
    case DriverKey::kEnd:
      return {Qt::Key_End, ""};
    case DriverKey::kDelete:
      // Delete does carry a text, 0x7F, and the table still expects OnKeyPress to see nothing of
      // it.
      return {Qt::Key_Delete, "\x7F"};
    case DriverKey::kInsert:
      return {Qt::Key_Insert, ""};
  }
  // Reached only by a value outside the enum, as each key has its case above.
  return {Qt::Key_unknown, ""};
}

// Needs a QApplication that exists already, since Qt allows no widget without one and this class
// does not make it. The form is a member; the controls are plain pointers which the driver does
// not delete itself.
class QtDriver : public BehaviourDriver {
 public:
  QtDriver() {
    form_.SetClientSize(420, 200);
    memo_ = new TMemo(&form_);
    memo_->SetBounds(0, 0, 300, 150);
    list_ = new TComboBox(&form_, csDropDownList);
    list_->SetBounds(0, 160, 100, 21);
    list_->SetItems({"a", "b", "c"});
    edit_ = new TEdit(&form_);
    edit_->SetBounds(110, 160, 100, 21);
    panel_ = new TPanel(&form_);
    panel_->SetBounds(215, 155, 110, 31);
    edit_in_panel_ = new TEdit(panel_);
    // The same 100 by 21 as edit_, so that their pixels can be compared. Lying 5 in from the
    // panel's corner, it starts at 220, 160 in the form, level with edit_.
    edit_in_panel_->SetBounds(5, 5, 100, 21);
    // The cases rely on this order: Tab leads from the memo to the list, and from the edit box
    // into the panel. The box in the panel counts from 0 again, within its panel.
    memo_->SetTabOrder(0);
    list_->SetTabOrder(1);
    edit_->SetTabOrder(2);
    panel_->SetTabOrder(3);
    edit_in_panel_->SetTabOrder(0);
    form_.Show();
    // Reported without a fatal assertion, because those return from the function and cannot be
    // used in a constructor.
    if (!QTest::qWaitForWindowExposed(form_.Widget())) ADD_FAILURE() << "the form was never shown";
    // Without an active window there is no focus widget, and Send would drop the keys.
    QApplication::setActiveWindow(form_.Widget());
  }

  TMemo& Memo() override { return *memo_; }
  TComboBox& List() override { return *list_; }
  TEdit& Edit() override { return *edit_; }

  std::string EditShows() override { return static_cast<QLineEdit*>(edit_->Widget())->text().toStdString(); }
  TPanel& Panel() override { return *panel_; }
  TEdit& EditInPanel() override { return *edit_in_panel_; }

  std::vector<std::uint32_t> Looks(TControl& control) override {
    // One fixed format, whatever the widget was rendered in, so that two grabs can be compared.
    const QImage image = control.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.height(); ++y) {
      // Clears the top byte, which is 0xFF for each pixel of this format: 0xFFFFFFFF is noted as
      // 0xFFFFFF.
      for (int x = 0; x < image.width(); ++x) pixels.push_back(image.pixel(x, y) & 0xFFFFFFu);
    }
    return pixels;
  }

  void Type(std::u32string_view characters) override {
    // A character beyond 16 bits becomes two UTF-16 units in one string and so arrives as a single
    // key, not as two.
    for (const char32_t c : characters) Send(Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&c, 1));
  }

  void Press(DriverKey key, bool shift, bool ctrl) override {
    const KeyOf k = QtKey(key);
    Qt::KeyboardModifiers mods;
    if (shift) mods |= Qt::ShiftModifier;
    if (ctrl) mods |= Qt::ControlModifier;
    // With a modifier, a key without text is sent with a null string. Shift+Delete keeps its 0x7F,
    // while Shift+Left carries nothing.
    Send(k.key, mods, (shift || ctrl) && !*k.text ? QString() : QString::fromLatin1(k.text));
  }

  void PressCtrl(char letter) override {
    // The control code of the letter: 'a' gives 1, 'i' gives 9 (the tab) and 'v' gives 0x16. Only
    // 'a' to 'z' may be passed.
    const char code = static_cast<char>(letter - 'a' + 1);
    Send(static_cast<Qt::Key>(Qt::Key_A + (letter - 'a')), Qt::ControlModifier, QString(QChar::fromLatin1(code)));
  }

  void PickFromMenu(char access_key) override {
    // Has to exist before the request goes out, since sendEvent delivers it at once. 't' becomes
    // Qt::Key_T, 19 behind Qt::Key_A.
    const ContextMenuAnswer answer(static_cast<Qt::Key>(Qt::Key_A + (access_key - 'a')));
    QWidget* area = memo_->Widget();
    const QPoint at = area->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, area->mapToGlobal(at));
    QApplication::sendEvent(area, &request);
    // On the headless platform, under load, a menu closed milliseconds after it
    // opened has been seen to leave no window active, so that every later case
    // failed. Activation there is the test's to give, as it does at the start.
    Settle();
    if (!QApplication::activeWindow()) QApplication::setActiveWindow(form_.Widget());
  }

  void SetClipboard(const std::string& utf8) override {
    QGuiApplication::clipboard()->setText(QString::fromStdString(utf8));
  }
  std::string Clipboard() override { return QGuiApplication::clipboard()->text().toStdString(); }
  std::string CopiedLineEnd() override { return "\n"; }

  SaveOutcome SaveAs(const std::string& path) override {
    // Takes the place of the file dialog: notes what would have been suggested and hands back the
    // wanted path without showing anything.
    class Answer : public SaveFileChooser {
     public:
      Answer(const std::string& path, std::string* suggested) : path_(path), suggested_(suggested) {}
      QString Choose(QWidget*, const QString& suggested) override {
        *suggested_ = suggested.toStdString();
        return QString::fromStdString(path_);
      }

     private:
      std::string path_;
      // Points into the caller's outcome, so the chooser must be uninstalled before SaveAs
      // returns.
      std::string* suggested_;
    };
    SaveOutcome outcome;
    ShownMessages shown;
    std::unique_ptr<SaveFileChooser> previous = SetSaveFileChooser(std::make_unique<Answer>(path, &outcome.suggested));
    PickFromMenu('s');
    SetSaveFileChooser(std::move(previous));
    // Copied while `shown` still lives; its destructor then puts the earlier message presenter
    // back.
    outcome.message = shown.Text();
    return outcome;
  }

  // The box is closed from within Present, so the timer has to run before the call. It looks every
  // 10 ms until the box is there; '?' remains if none was ever found.
  char MessageBoxOwner() override {
    char owner = '?';
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* box = QApplication::activeModalWidget();
      // The native window comes later than the widget, and only it knows its parent window, so
      // wait for the next tick.
      if (!box || !box->windowHandle()) return;
      // Stopped before closing, so that no later tick handles the same box again.
      poll.stop();
      owner = box->windowHandle()->transientParent() == form_.Widget()->windowHandle() ? 'f' : '-';
      box->close();
    });
    poll.start();
    SystemMessagePresenter()->Present(MessageKind::Plain, "Lunesk", "a message");
    return owner;
  }

  void OpenList() override {
    Box()->showPopup();
    Settle();
  }
  bool ListOpen() override { return Box()->view()->isVisible(); }

  void Settle() override {
    // Handling one event can post others or start short timers, so a single round is not enough.
    // Five rounds wait about 25 ms in all.
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      QTest::qWait(5);
    }
  }

  char Focused() override {
    QWidget* focus = QApplication::focusWidget();
    if (focus == memo_->Widget()) return 'm';
    if (focus == list_->Widget()) return 'l';
    if (focus == edit_->Widget()) return 'e';
    if (focus == edit_in_panel_->Widget()) return 'p';
    return '-';
  }

 private:
  QComboBox* Box() { return static_cast<QComboBox*>(list_->Widget()); }

  // To the open list's popup, else to the focus.
  void Send(Qt::Key key, Qt::KeyboardModifiers mods, const QString& text) {
    // An open popup takes the keys in place of the box below it, so they go straight to its view.
    QWidget* target = ListOpen() ? Box()->view() : QApplication::focusWidget();
    // With no focus the key is dropped silently, and the case fails on what it expects afterwards.
    if (!target) return;
    QTest::sendKeyEvent(QTest::Click, target, key, text, mods);
  }

  TForm form_;
  TMemo* memo_;
  TComboBox* list_;
  TEdit* edit_;
  TPanel* panel_;
  TEdit* edit_in_panel_;
};

}  // namespace

std::unique_ptr<BehaviourDriver> MakeBehaviourDriver() { return std::make_unique<QtDriver>(); }

}  // namespace lunesk

// Typed keys: the character a key press makes, and what OnKeyPress decides.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <stdexcept>

#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/memo.h"
#include "platform/ui/qt/key_press.h"
#include "tests/support/eventually.h"
#include "tests/support/message_recorder.h"

namespace lunesk {

namespace {

// Tests how a key press becomes one character and what OnKeyPress can do with it. TranslateKey is
// checked alone against a table of key, modifiers and text; the remaining tests send key events to
// real controls. There the handler gets the character by reference before the control acts: left
// as it is, it goes in, a changed one is inserted instead, and 0 discards the key with its effect.
// Keys that make no character skip the handler and act as usual. The last tests repeat this for
// the widget that holds the focus, including with a list dropped down.
struct KeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  QString text;
  int expected;  // -1: no character
};

TEST(KeyTranslation, KeysBecomeTheCharactersWindowsTypes) {
  // With Ctrl a letter gives its place in the alphabet: C is 3, Z is 26. Enter then gives 10
  // instead of 13 and Backspace 127 instead of 8. Text alone does not decide: Tab and Delete carry
  // "\t" and "\x7f" and still give no character, while Ctrl+Enter carries no text and gives 10.
  // Ctrl+6 and Ctrl+Minus need Shift to give 30 and 31.
  const KeyCase cases[] = {
      {Qt::Key_A, Qt::NoModifier, "a", 'a'},
      {Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
      {Qt::Key_5, Qt::NoModifier, "5", '5'},
      {Qt::Key_Space, Qt::NoModifier, " ", ' '},
      {Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)), 0xE9},
      {Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x20AC)), 0x80},  // euro sign
      {Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x0416)), '?'},   // outside the code page
      {Qt::Key_Return, Qt::NoModifier, "\r", 13},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
      {Qt::Key_Return, Qt::ControlModifier, "", 10},
      {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
      {Qt::Key_Backspace, Qt::ControlModifier, "", 127},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
      {Qt::Key_A, Qt::ControlModifier, "\x01", 1},
      {Qt::Key_C, Qt::ControlModifier, "\x03", 3},
      {Qt::Key_I, Qt::ControlModifier, "\t", 9},
      {Qt::Key_M, Qt::ControlModifier, "\r", 13},
      {Qt::Key_V, Qt::ControlModifier, "\x16", 22},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a", 26},
      {Qt::Key_BracketLeft, Qt::ControlModifier, "\x1b", 27},
      {Qt::Key_Backslash, Qt::ControlModifier, "\x1c", 28},
      {Qt::Key_BracketRight, Qt::ControlModifier, "\x1d", 29},
      {Qt::Key_AsciiCircum, Qt::ControlModifier | Qt::ShiftModifier, "\x1e", 30},
      {Qt::Key_6, Qt::ControlModifier | Qt::ShiftModifier, "\x1e", 30},
      {Qt::Key_Underscore, Qt::ControlModifier | Qt::ShiftModifier, "\x1f", 31},
      {Qt::Key_Minus, Qt::ControlModifier | Qt::ShiftModifier, "\x1f", 31},
      {Qt::Key_6, Qt::ControlModifier, "", -1},
      {Qt::Key_Minus, Qt::ControlModifier, "", -1},
      {Qt::Key_Tab, Qt::NoModifier, "\t", -1},
      {Qt::Key_Backtab, Qt::ShiftModifier, "", -1},
      {Qt::Key_Delete, Qt::NoModifier, "\x7f", -1},
      {Qt::Key_Left, Qt::NoModifier, "", -1},
      {Qt::Key_Home, Qt::NoModifier, "", -1},
      {Qt::Key_F1, Qt::NoModifier, "", -1},
      {Qt::Key_Insert, Qt::ControlModifier, "", -1},
      {Qt::Key_X, Qt::AltModifier, "x", -1},
  };
  for (const KeyCase& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.mods, c.text);
    const std::optional<unsigned char> typed = TranslateKey(event);
    EXPECT_EQ(typed ? int(*typed) : -1, c.expected) << "key " << c.key << " text " << c.text.toStdString();
  }
}

// Each test gets a new form with one focused edit box. The box is never deleted here; the pointer
// is for use only while the form lives.
class KeyPressOnEdit : public testing::Test {
 protected:
  KeyPressOnEdit() {
    form.SetClientSize(200, 50);
    edit = new TEdit(&form);
    edit->SetBounds(0, 0, 100, 21);
    form.Show();
    edit->SetFocus();
  }
  QLineEdit* Line() { return static_cast<QLineEdit*>(edit->Widget()); }

  TForm form;
  TEdit* edit;
};

TEST_F(KeyPressOnEdit, HandlerSeesTheCharacterBeforeTheBox) {
  std::string seen_text;
  edit->OnKeyPress = [&](TObject* sender, unsigned char& key) {
    EXPECT_EQ(sender, edit);
    EXPECT_EQ(key, 'x');
    seen_text = edit->Text();
  };
  edit->SetText("ab");
  Line()->end(false);
  QTest::keyClicks(Line(), "x");
  EXPECT_EQ(seen_text, "ab");
  EXPECT_EQ(edit->Text(), "abx");
}

TEST_F(KeyPressOnEdit, KeyZeroDiscardsTheKeyAndItsEditingAction) {
  // Each key sent below would otherwise show: letters would lengthen "ab", Backspace would cut it
  // to "a" and Ctrl+A would select it.
  edit->OnKeyPress = [](TObject*, unsigned char& key) { key = 0; };
  edit->SetText("ab");
  Line()->end(false);
  QTest::keyClicks(Line(), "xyz");
  QTest::keyClick(Line(), Qt::Key_Backspace);
  QTest::keyClick(Line(), Qt::Key_A, Qt::ControlModifier);  // would select all
  EXPECT_EQ(edit->Text(), "ab");
  EXPECT_FALSE(Line()->hasSelectedText());
}

TEST_F(KeyPressOnEdit, AChangedKeyIsInsertedInsteadOfTheTypedOne) {
  // The parameter is an unsigned char, so toupper gets 0 to 255, a range it is defined for. The 1
  // comes back unchanged and is inserted as typed.
  edit->OnKeyPress = [](TObject*, unsigned char& key) { key = static_cast<unsigned char>(std::toupper(key)); };
  QTest::keyClicks(Line(), "a1b");
  EXPECT_EQ(edit->Text(), "A1B");
}

TEST_F(KeyPressOnEdit, KeysWithoutACharacterKeepTheirEffectAndNeverReachTheHandler) {
  int calls = 0;
  edit->OnKeyPress = [&](TObject*, unsigned char&) { ++calls; };
  edit->SetText("abc");
  Line()->end(false);
  // Left puts the cursor between b and c, so Delete removes the c and "ab" remains.
  QTest::keyClick(Line(), Qt::Key_Left);
  QTest::keyClick(Line(), Qt::Key_Delete);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(edit->Text(), "ab");
}

TEST_F(KeyPressOnEdit, AnExceptionDropsTheKeyAndIsShown) {
  MessageRecorder recorder;
  // The message is shown through the error display, which adds the full stop; the q is lost as if
  // the handler had set it to 0.
  edit->OnKeyPress = [](TObject*, unsigned char&) { throw std::runtime_error("Output buffer is full"); };
  QTest::keyClicks(Line(), "q");
  EXPECT_EQ(edit->Text(), "");
  ASSERT_EQ(recorder.Messages().size(), 1u);
  EXPECT_EQ(recorder.Messages()[0].kind, MessageKind::Error);
  EXPECT_EQ(recorder.Messages()[0].caption, "Lunesk");
  EXPECT_EQ(recorder.Messages()[0].text, "Output buffer is full.");
}

// Each control that has OnKeyPress, however it got the focus: keys go to the
// widget that holds the focus, as the keyboard sends them.
struct FocusedControl {
  // The handler is reached through a pointer to the control's own OnKeyPress and the text through
  // a function, so one test can drive three control types. Both rely on raw pointers to the
  // control and are valid only while it lives.
  TControl* control;
  TKeyPressEvent* on_key_press;
  std::function<std::string()> text;
};

FocusedControl MakeEdit(TForm& form) {
  auto* edit = new TEdit(&form);
  edit->SetText("96");
  static_cast<QLineEdit*>(edit->Widget())->end(false);
  return {edit, &edit->OnKeyPress, [edit] { return edit->Text(); }};
}

FocusedControl MakeComboBox(TForm& form, TComboBoxStyle style) {
  auto* box = new TComboBox(&form, style);
  // x1 begins with the x typed later: in a pick list, a key that got past the handler could select
  // it and change the text from "96".
  box->SetItems({"96", "x1", "110"});
  box->SetItemIndex(0);
  if (QLineEdit* line = static_cast<QComboBox*>(box->Widget())->lineEdit()) line->end(false);
  return {box, &box->OnKeyPress, [box] { return box->Text(); }};
}

FocusedControl MakeMemo(TForm& form) {
  auto* memo = new TMemo(&form);
  memo->SetText("96");
  // Behind both digits, so a Backspace that got through would remove the 6.
  memo->SetSelStart(2);
  return {memo, &memo->OnKeyPress, [memo] { return memo->Text(); }};
}

enum class FocusBy { Code, Click, DroppedList };

struct FocusCase {
  const char* name;
  std::function<FocusedControl(TForm&)> make;
  FocusBy by;
};

// Looks up the focus anew for each key, because opening a list can move it to another widget.
// Something must hold the focus when this is called.
void TypeAtFocus(int key, Qt::KeyboardModifiers mods, const QString& text) {
  QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), static_cast<Qt::Key>(key), text, mods);
}

TEST(KeyPressAtTheFocus, TheHandlerSeesEveryTypedKeyAndItsDiscardHolds) {
  const FocusCase cases[] = {
      {"edit, focused from code", MakeEdit, FocusBy::Code},
      {"edit, clicked", MakeEdit, FocusBy::Click},
      {"editable box, focused from code", [](TForm& f) { return MakeComboBox(f, csDropDown); }, FocusBy::Code},
      {"editable box, clicked", [](TForm& f) { return MakeComboBox(f, csDropDown); }, FocusBy::Click},
      {"editable box, list dropped down", [](TForm& f) { return MakeComboBox(f, csDropDown); }, FocusBy::DroppedList},
      {"pick list, focused from code", [](TForm& f) { return MakeComboBox(f, csDropDownList); }, FocusBy::Code},
      {"pick list, list dropped down", [](TForm& f) { return MakeComboBox(f, csDropDownList); }, FocusBy::DroppedList},
      {"memo, focused from code", MakeMemo, FocusBy::Code},
      {"memo, clicked", MakeMemo, FocusBy::Click},
  };
  // Gives Ctrl+V something to paste: if the discard failed, "96" would become "967" in an editable
  // control.
  QGuiApplication::clipboard()->setText("7");
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.name);
    TForm form;
    form.SetClientSize(200, 120);
    const FocusedControl target = c.make(form);
    target.control->SetBounds(10, 10, 120, c.by == FocusBy::DroppedList ? 21 : 60);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    std::string seen;
    *target.on_key_press = [&](TObject* sender, unsigned char& key) {
      EXPECT_EQ(sender, target.control);
      seen += char(key);
      key = 0;
    };
    target.control->SetFocus();
    if (c.by == FocusBy::Click) {
      // The click goes to the child widget at that point, as a real mouse would send it; childAt
      // is null where the control has no child.
      QWidget* inner = target.control->Widget()->childAt(20, 10);
      QTest::mouseClick(inner ? inner : target.control->Widget(), Qt::LeftButton);
    }
    if (c.by == FocusBy::DroppedList) {
      TypeAtFocus(Qt::Key_F4, Qt::NoModifier, QString());
      ASSERT_EVENTUALLY(QApplication::activePopupWidget() != nullptr);
    }
    QWidget* focus = QApplication::focusWidget();
    // The focus must be on the control or a widget inside it, unless a popup is open; otherwise
    // the keys would go elsewhere and test nothing.
    ASSERT_TRUE(focus == target.control->Widget() || target.control->Widget()->isAncestorOf(focus) ||
                QApplication::activePopupWidget());
    TypeAtFocus(Qt::Key_X, Qt::NoModifier, "x");
    TypeAtFocus(Qt::Key_Backspace, Qt::NoModifier, "\b");
    TypeAtFocus(Qt::Key_V, Qt::ControlModifier, "\x16");
    // Closed before the form goes out of scope, so no list stays open into the next row.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    EXPECT_EQ(seen, "x\b\x16");
    EXPECT_EQ(target.text(), "96");
  }
}

TEST(KeyPressAtTheFocus, WithTheListDroppedDownTypingGoesOnIntoAnEditableBox) {
  TForm form;
  form.SetClientSize(200, 120);
  auto* box = new TComboBox(&form, csDropDown);
  box->SetBounds(10, 10, 120, 21);
  box->SetItems({"96", "110"});
  box->SetItemIndex(0);
  std::string seen;
  box->OnKeyPress = [&](TObject*, unsigned char& key) {
    seen += char(key);
    // The key is noted before it is judged, so q shows up in seen but not in the box: "96" takes
    // 5, then 0, and becomes "9650" with two changes.
    if (key < '0' || key > '9') key = 0;
  };
  int changes = 0;
  box->OnChange = [&](TObject*) { ++changes; };
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
  box->SetFocus();
  static_cast<QComboBox*>(box->Widget())->lineEdit()->end(false);
  TypeAtFocus(Qt::Key_F4, Qt::NoModifier, QString());
  ASSERT_EVENTUALLY(QApplication::activePopupWidget() != nullptr);
  TypeAtFocus(Qt::Key_5, Qt::NoModifier, "5");
  TypeAtFocus(Qt::Key_Q, Qt::NoModifier, "q");
  TypeAtFocus(Qt::Key_0, Qt::NoModifier, "0");
  EXPECT_EQ(seen, "5q0");
  EXPECT_EQ(box->Text(), "9650");
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(QApplication::activePopupWidget() != nullptr);  // the list stays down while typing
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

TEST(KeyPressAtTheFocus, AChangedKeyGoesIntoAnEditableBoxAsTyped) {
  TForm form;
  auto* box = new TComboBox(&form, csDropDown);
  box->SetBounds(10, 10, 120, 21);
  int changes = 0;
  box->OnChange = [&](TObject*) { ++changes; };
  box->OnKeyPress = [](TObject*, unsigned char& key) { key = static_cast<unsigned char>(std::toupper(key)); };
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
  box->SetFocus();
  // Key_unknown leaves the text as the only source of the character. Each letter and the unchanged
  // 1 raises OnChange once, hence three.
  for (char c : std::string("a1b")) TypeAtFocus(Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
  EXPECT_EQ(box->Text(), "A1B");
  EXPECT_EQ(changes, 3);
}

}  // namespace

}  // namespace lunesk

// Typed keys: the character a key press makes, and what OnKeyPress decides.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <stdexcept>

#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/key_press.h"
#include "tests/support/message_recorder.h"

namespace {

struct KeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  QString text;
  int expected;  // -1: no character
};

TEST(KeyTranslation, KeysBecomeTheCharactersWindowsTypes) {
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
  edit->OnKeyPress = [](TObject*, unsigned char& key) { key = static_cast<unsigned char>(std::toupper(key)); };
  QTest::keyClicks(Line(), "a1b");
  EXPECT_EQ(edit->Text(), "A1B");
}

TEST_F(KeyPressOnEdit, KeysWithoutACharacterKeepTheirEffectAndNeverReachTheHandler) {
  int calls = 0;
  edit->OnKeyPress = [&](TObject*, unsigned char&) { ++calls; };
  edit->SetText("abc");
  Line()->end(false);
  QTest::keyClick(Line(), Qt::Key_Left);
  QTest::keyClick(Line(), Qt::Key_Delete);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(edit->Text(), "ab");
}

TEST_F(KeyPressOnEdit, AnExceptionDropsTheKeyAndIsShown) {
  MessageRecorder recorder;
  edit->OnKeyPress = [](TObject*, unsigned char&) { throw std::runtime_error("Output buffer is full"); };
  QTest::keyClicks(Line(), "q");
  EXPECT_EQ(edit->Text(), "");
  ASSERT_EQ(recorder.Messages().size(), 1u);
  EXPECT_EQ(recorder.Messages()[0].kind, MessageKind::Error);
  EXPECT_EQ(recorder.Messages()[0].caption, "Lunesk");
  EXPECT_EQ(recorder.Messages()[0].text, "Output buffer is full.");
}

}  // namespace

// The hex box: what typing leaves in it, which byte "->" and Enter send, the
// conversion error for pasted text, and where the focus goes.
#include <QLineEdit>
#include <QTest>

#include "tests/app/line/line_window.h"

namespace lunesk {

namespace {

using HexEntryTest = LineWindow;

// A key event carries a key code and a text apart from each other, and a test has to give both:
// the text is what a key would put into a box, the code is what names keys such as Backspace.
struct TypedKey {
  int key;
  QString text;
};

const TypedKey kBackspace{Qt::Key_Backspace, "\b"};
const TypedKey kEscape{Qt::Key_Escape, "\x1b"};
const TypedKey kEnter{Qt::Key_Return, "\r"};

// Qt's codes for letters are those of the capitals, so 'b' becomes Qt::Key_A + 1 while the text
// stays "b". Digits, capitals and the blank already equal their key codes and pass through
// unchanged.
TypedKey Char(char c) {
  const int key = c >= 'a' && c <= 'z' ? Qt::Key_A + (c - 'a') : c;
  return {key, QString(QChar(c))};
}

struct FilterCase {
  const char* name;
  std::string before;  // put in from code, as a paste does
  bool select_all;
  std::vector<TypedKey> keys;
  std::string after;
};

TEST_F(HexEntryTest, TypingKeepsTheBoxToTwoUpperCaseHexDigits) {
  // The limit holds at exactly two characters: "12" refuses a 3 even when all of it is selected
  // and the digit would replace it, yet "123", put in from code, takes a 4 and becomes "1234".
  const FilterCase cases[] = {
      {"a then b", "", false, {Char('a'), Char('b')}, "AB"},
      {"digits and capitals", "", false, {Char('9'), Char('F')}, "9F"},
      {"g refused", "", false, {Char('g')}, ""},
      {"space refused", "", false, {Char(' ')}, ""},
      {"Escape refused", "", false, {kEscape}, ""},
      {"third digit refused", "", false, {Char('1'), Char('2'), Char('3')}, "12"},
      {"third digit refused over a selection", "12", true, {Char('3')}, "12"},
      {"Backspace on a full box", "", false, {Char('1'), Char('2'), kBackspace}, "1"},
      {"digits again after a longer paste", "123", false, {Char('4')}, "1234"},
  };
  auto* line = static_cast<QLineEdit*>(form->Edit1->Widget());
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Text set from code does not pass the typing filter, which is how a case can start with three
    // digits. The selection has to come after it, and after the focus, so that neither can undo
    // it.
    form->Edit1->SetText(c.before);
    form->Edit1->SetFocus();
    if (c.select_all) line->selectAll();
    for (const TypedKey& k : c.keys) Type(k.key, Qt::NoModifier, k.text);
    EXPECT_EQ(form->Edit1->Text(), c.after);
  }
  EXPECT_TRUE(messages.Messages().empty());
}

// Enter in the box, a click on "->", or Enter on "->" once Tab has moved
// the focus there.
enum class SendBy { Enter, ArrowButton, EnterOnArrowButton };

struct SendCase {
  const char* name;
  std::string pasted;
  std::vector<TypedKey> typed;
  SendBy by;
  std::string sent;
  std::string error;  // "" when none
};

// The box is read as a hex number, and its low byte goes out: 1234 sends 34. The count of digits
// is no limit in itself, since 000000001 sends 01, while 123456789 needs more than 32 bits and
// gives the error. An empty box sends nothing and raises no message.
TEST_F(HexEntryTest, EnterAndTheButtonSendTheLowByteOfTheNumber) {
  const SendCase cases[] = {
      {"typed 4, Enter", "", {Char('4')}, SendBy::Enter, "\x04", ""},
      {"typed a b, button", "", {Char('a'), Char('b')}, SendBy::ArrowButton, "\xAB", ""},
      {"typed 7 f, Enter on the button", "", {Char('7'), Char('f')}, SendBy::EnterOnArrowButton, "\x7F", ""},
      {"typed 00, Enter", "", {Char('0'), Char('0')}, SendBy::Enter, std::string(1, '\0'), ""},
      {"pasted 1234", "1234", {}, SendBy::ArrowButton, "\x34", ""},
      {"pasted 000000001", "000000001", {}, SendBy::ArrowButton, "\x01", ""},
      {"pasted lower case ff", "ff", {}, SendBy::Enter, "\xFF", ""},
      {"pasted 123456789", "123456789", {}, SendBy::ArrowButton, "", "'$123456789' is not a valid integer value."},
      {"pasted G1", "G1", {}, SendBy::ArrowButton, "", "'$G1' is not a valid integer value."},
      {"pasted G1, Enter", "G1", {}, SendBy::Enter, "", "'$G1' is not a valid integer value."},
      {"pasted G1, Enter on the button",
       "G1",
       {},
       SendBy::EnterOnArrowButton,
       "",
       "'$G1' is not a valid integer value."},
      {"pasted with a blank", "1 2", {}, SendBy::ArrowButton, "", "'$1 2' is not a valid integer value."},
      {"empty box", "", {}, SendBy::ArrowButton, "", ""},
  };
  Connect();
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A recorder for this round alone, so that a message from an earlier case cannot be counted in
    // this one.
    MessageRecorder recorder;
    form->Edit1->SetText(c.pasted);
    form->Edit1->SetFocus();
    for (const TypedKey& k : c.typed) Type(k.key, Qt::NoModifier, k.text);
    // Taken before sending, because typed digits are part of it; after an error the box must still
    // hold exactly this.
    const std::string in_box = form->Edit1->Text();
    if (c.by == SendBy::Enter) {
      Type(kEnter.key, Qt::NoModifier, kEnter.text);
    } else if (c.by == SendBy::EnterOnArrowButton) {
      Type(Qt::Key_Tab, Qt::NoModifier, "\t");
      // Enter below is meant for the button, so the case proves nothing unless Tab really got
      // there.
      EXPECT_TRUE(form->Button1->Focused());
      Type(kEnter.key, Qt::NoModifier, kEnter.text);
    } else {
      QTest::mouseClick(form->Button1->Widget(), Qt::LeftButton);
    }
    EXPECT_EQ(SentSoFar(), c.sent);
    if (c.error.empty()) {
      EXPECT_TRUE(recorder.Messages().empty());
      EXPECT_EQ(form->Edit1->Text(), "");
    } else {
      // Ends the test here when there is no message, before element 0 is read.
      ASSERT_EQ(recorder.Messages().size(), 1u);
      EXPECT_EQ(recorder.Messages()[0].kind, MessageKind::Error);
      EXPECT_EQ(recorder.Messages()[0].text, c.error);
      EXPECT_EQ(form->Edit1->Text(), in_box);
    }
    if (!c.sent.empty()) {
      EXPECT_TRUE(form->Edit1->Focused());
    }
  }
  EXPECT_EQ(Shown(), "");  // echo is off
}

TEST_F(HexEntryTest, TheHexEchoIsTheRenderingOfTheSentByte) {
  Connect();
  // chbx1 turns the echo on and Chbx2 makes it HEX, where a byte shows as two digits and a blank.
  form->chbx1->SetChecked(true);
  form->Chbx2->SetChecked(true);
  form->Edit1->SetFocus();
  Type(Qt::Key_4, Qt::NoModifier, "4");
  Type(kEnter.key, Qt::NoModifier, kEnter.text);
  EXPECT_EQ(Shown(), "04 ");
  EXPECT_EQ(SentSoFar(), "\x04");
  EXPECT_EQ(form->Edit1->Text(), "");
  EXPECT_TRUE(form->Edit1->Focused());

  form->Chbx2->SetChecked(false);
  form->Edit1->SetText("00");
  form->Button1->Click();
  // In the text rendering a zero byte is shown as the character 01, while 00 is what goes out. The
  // "04 " echoed before is no longer in the area at this point.
  EXPECT_EQ(Shown(), "\x01");
  EXPECT_EQ(SentSoFar(), std::string(1, '\0'));
}

// Held text of one digit, of two and of more than the box lets one type is emptied alike, and no
// port needs to be open for it.
TEST_F(HexEntryTest, AClickIntoTheBoxEmptiesIt) {
  for (const char* held : {"5", "AB", "123456"}) {
    SCOPED_TRACE(held);
    form->Edit1->SetText(held);
    QTest::mouseClick(form->Edit1->Widget(), Qt::LeftButton);
    EXPECT_EQ(form->Edit1->Text(), "");
  }
}

}  // namespace

}  // namespace lunesk

// Keys typed into the terminal area as bytes at the far end: one byte per
// character, nothing inserted locally, echo through the shared rendering,
// and the keys that type no character keeping their local effect.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "tests/app/line/line_window.h"

namespace lunesk {

namespace {

using KeySendingTest = LineWindow;

// `text` is what the key event carries, in Unicode; `sent` is what must reach the far end, in
// bytes of the code page.
struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers mods;
  QString text;
  std::string sent;
};

// One character is one byte whatever its length in UTF-8: "é" goes out as E9, the euro sign as 80,
// and a letter the code page lacks as "?". With Ctrl held, the control character in the event's
// text is what goes out, so Ctrl+M sends the same byte as Enter.
TEST_F(KeySendingTest, EachTypedCharacterGoesOutAsOneByteAndIsNotInserted) {
  const KeyCase cases[] = {
      {"letter", Qt::Key_A, Qt::NoModifier, "a", "a"},
      {"capital", Qt::Key_Q, Qt::ShiftModifier, "Q", "Q"},
      {"digit", Qt::Key_7, Qt::NoModifier, "7", "7"},
      {"space", Qt::Key_Space, Qt::NoModifier, " ", " "},
      {"Enter, alone", Qt::Key_Return, Qt::NoModifier, "\r", "\r"},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", "\b"},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", "\x1b"},
      {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "\x01", "\x01"},
      {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, "\x03", "\x03"},
      {"Ctrl+I", Qt::Key_I, Qt::ControlModifier, "\t", "\t"},
      {"Ctrl+M", Qt::Key_M, Qt::ControlModifier, "\r", "\r"},
      {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "\x16", "\x16"},
      {"Ctrl+Shift+6", Qt::Key_AsciiCircum, Qt::ControlModifier | Qt::ShiftModifier, "\x1e", "\x1e"},
      {"Ctrl+Shift+minus", Qt::Key_Underscore, Qt::ControlModifier | Qt::ShiftModifier, "\x1f", "\x1f"},
      {"e acute", Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"), "\xE9"},
      {"euro sign", Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("€"), "\x80"},
      {"outside the code page", Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("Ж"), "?"},
  };
  // Known clipboard text makes a local effect visible: a Ctrl+V that pasted would put "pasted"
  // into the area, and a Ctrl+C that copied would replace it with "ep".
  QGuiApplication::clipboard()->setText("pasted");
  Connect();
  form->Memo1->SetText("kept");
  // Selects "ep" in "kept". A character inserted locally, or a Backspace acting locally, would
  // replace or remove the selection, so both the text and the selection are checked after each
  // key.
  form->Memo1->SetSelStart(1);
  form->Memo1->SetSelLength(2);
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Type(c.key, c.mods, c.text);
    EXPECT_EQ(pty.Read(c.sent.size()), c.sent);
    EXPECT_EQ(Shown(), "kept");
    EXPECT_EQ(form->Memo1->SelText(), "ep");
    EXPECT_TRUE(form->Memo1->Focused());
  }
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "pasted");  // Ctrl+C copied nothing
  // Each round reads just as many bytes as it expects. A surplus byte would upset the next round's
  // read, and after the last round it would turn up here.
  EXPECT_EQ(SentSoFar(), "");
  EXPECT_TRUE(messages.Messages().empty());
}

struct LocalKeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers mods;
  std::string text_after;
  std::size_t caret_after;
};

// The caret starts between "b" and "c". Left and Right move it to 1 and 3, Home to 0, and Delete
// takes the "c" and leaves the caret at 2.
TEST_F(KeySendingTest, KeysWithoutACharacterSendNothingAndActLocally) {
  const LocalKeyCase cases[] = {
      {"Left", Qt::Key_Left, Qt::NoModifier, "abcd", 1},
      {"Right", Qt::Key_Right, Qt::NoModifier, "abcd", 3},
      {"Home", Qt::Key_Home, Qt::NoModifier, "abcd", 0},
      {"Delete", Qt::Key_Delete, Qt::NoModifier, "abd", 2},
  };
  Connect();
  for (const LocalKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    form->Memo1->SetText("abcd");
    form->Memo1->SetSelStart(2);
    Type(c.key, c.mods);
    EXPECT_EQ(Shown(), c.text_after);
    EXPECT_EQ(form->Memo1->SelStart(), c.caret_after);
  }
  Type(Qt::Key_Tab, Qt::NoModifier, "\t");
  EXPECT_TRUE(form->chbx3->Focused());
  EXPECT_EQ(SentSoFar(), "");
  EXPECT_TRUE(messages.Messages().empty());
}

struct ClipboardKeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers mods;
  std::string text_after;
  std::string clipboard_after;
};

// With "bc" selected in "abcd", the copy leaves the text alone, the cut leaves "ad", and the paste
// puts "X" in place of the selection.
TEST_F(KeySendingTest, ClipboardKeysActLocallyAndSendNothing) {
  const ClipboardKeyCase cases[] = {
      {"Ctrl+Insert copies", Qt::Key_Insert, Qt::ControlModifier, "abcd", "bc"},
      {"Shift+Delete cuts", Qt::Key_Delete, Qt::ShiftModifier, "ad", "bc"},
      {"Shift+Insert pastes", Qt::Key_Insert, Qt::ShiftModifier, "aXd", "X"},
  };
  Connect();
  for (const ClipboardKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew in each round, since the copy and the cut leave "bc" in the clipboard and the paste
    // needs "X".
    QGuiApplication::clipboard()->setText("X");
    form->Memo1->SetText("abcd");
    form->Memo1->SetSelStart(1);
    form->Memo1->SetSelLength(2);
    Type(c.key, c.mods);
    EXPECT_EQ(Shown(), c.text_after);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.clipboard_after);
  }
  EXPECT_EQ(SentSoFar(), "");
}

// The event has the text "a" just as the plain key does, so only the modifier can hold the byte
// back.
TEST_F(KeySendingTest, AltWithALetterSendsNothing) {
  Connect();
  Type(Qt::Key_A, Qt::AltModifier, "a");
  EXPECT_EQ(SentSoFar(), "");
}

TEST_F(KeySendingTest, AltWithALetterInsertsNothing) {
  form->Memo1->SetText("abcd");
  form->Memo1->SetSelStart(2);
  Type(Qt::Key_A, Qt::AltModifier, "a");
  EXPECT_EQ(Shown(), "abcd");
  EXPECT_EQ(form->Memo1->SelStart(), 2u);
}

struct EchoCase {
  bool hex;
  bool echo;
  std::string shown;
};

// In HEX every byte becomes two digits and a blank, so "a" and Enter show as "61 0D "; as text
// they show as they are.
TEST_F(KeySendingTest, EchoShowsTheSentByteInTheCurrentRendering) {
  const EchoCase cases[] = {
      {false, true, "a\r"},
      {true, true, "61 0D "},
      {false, false, ""},
      {true, false, ""},
  };
  Connect();
  for (const EchoCase& c : cases) {
    SCOPED_TRACE(std::string(c.hex ? "HEX" : "text") + (c.echo ? ", echo" : ", no echo"));
    form->Chbx2->SetChecked(c.hex);
    form->chbx1->SetChecked(c.echo);
    // Comes after the boxes are set, so that the area holds only what this round echoes.
    form->Memo1->Clear();
    Type(Qt::Key_A, Qt::NoModifier, "a");
    Type(Qt::Key_Return, Qt::NoModifier, "\r");
    // The far end gets the same two bytes with and without echo or HEX; reading them here also
    // leaves none for the next round.
    EXPECT_EQ(pty.Read(2), "a\r");
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(KeySendingTest, TogglingEchoFocusesTheTerminalArea) {
  form->Edit1->SetFocus();
  QTest::mouseClick(form->chbx1->Widget(), Qt::LeftButton);
  EXPECT_TRUE(form->chbx1->Checked());
  EXPECT_TRUE(form->Memo1->Focused());

  form->chbx1->SetFocus();
  // The focus must really have left the area, or the last check below would pass without the
  // toggle doing anything.
  ASSERT_TRUE(form->chbx1->Focused());
  QTest::keyClick(form->chbx1->Widget(), Qt::Key_Space);
  EXPECT_FALSE(form->chbx1->Checked());
  EXPECT_TRUE(form->Memo1->Focused());
}

TEST_F(KeySendingTest, WithThePortClosedTheEchoShowsAndNothingIsSent) {
  form->chbx1->SetChecked(true);
  for (QString key : {"h", "i"}) Type(key == "h" ? Qt::Key_H : Qt::Key_I, {}, key);
  form->Edit1->SetText("41");
  form->Button1->Click();
  // The box's 41 is the code of "A", so the hex box echoes through the same rendering as the typed
  // keys.
  EXPECT_EQ(Shown(), "hiA");
  EXPECT_TRUE(messages.Messages().empty());
  // The port is opened only now, so that the far end can be read: bytes kept back while it was
  // closed would arrive ahead of the marker.
  Connect();
  EXPECT_EQ(SentSoFar(), "");
}

}  // namespace

}  // namespace lunesk

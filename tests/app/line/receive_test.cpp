// Bytes arriving at the port as the terminal area shows them: the two
// renderings, everything waiting read at once, the mode switch, the caret,
// and a device that goes away while connected.
#include <poll.h>

#include <QCoreApplication>
#include <QTest>

#include "tests/app/line/line_window.h"
#include "tests/support/eventually.h"

namespace {

using ReceiveTest = LineWindow;

// Blocks the GUI thread (no events handled) until `count` bytes wait at the port.
bool WaitUntilWaiting(const TVaComm& port, int count) {
  for (int turns = 0; turns < 500; ++turns) {
    if (port.InQueue() >= count) return true;
    poll(nullptr, 0, 10);
  }
  return false;
}

struct RenderCase {
  bool hex;
  std::string expected;
};

TEST_F(ReceiveTest, ReceivedBytesAreShownExactlyInBothModes) {
  const std::string bytes("0\r\n\0\xFF", 5);
  const RenderCase cases[] = {
      {true, "30 0D 0A 00 FF "},
      {false, std::string("0\r\n\x01\xFF", 5)},
  };
  Connect();
  for (const RenderCase& c : cases) {
    SCOPED_TRACE(c.hex ? "HEX" : "text");
    form->Chbx2->SetChecked(c.hex);
    form->Memo1->Clear();
    pty.Write(bytes);
    EXPECT_EVENTUALLY_EQ(Shown(), c.expected);
    pty.Write("A");
    EXPECT_EVENTUALLY_EQ(Shown(), c.expected + (c.hex ? "41 " : "A"));
  }
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ReceiveTest, OneEventShowsEveryByteWaitingWhenTheHandlerReads) {
  Connect();
  for (char c : std::string("12345")) pty.Write(std::string(1, c));
  ASSERT_TRUE(WaitUntilWaiting(*form->VaComm1, 5));
  form->VaComm1RxChar(form->VaComm1, 1);
  EXPECT_EQ(Shown(), "12345");
  // The events already on their way find nothing left to show.
  QCoreApplication::processEvents();
  pty.Write("6");
  EXPECT_EVENTUALLY_EQ(Shown(), std::string("123456"));
}

TEST_F(ReceiveTest, SwitchingHexModeEmptiesTheAreaAndFocusesIt) {
  Connect();
  for (bool hex : {true, false}) {
    SCOPED_TRACE(hex ? "ticked" : "unticked");
    form->Memo1->Clear();
    pty.Write("ab");
    EXPECT_EVENTUALLY_EQ(Shown(), std::string(hex ? "ab" : "61 62 "));
    form->Edit1->SetFocus();
    QTest::mouseClick(form->Chbx2->Widget(), Qt::LeftButton);
    EXPECT_EQ(form->Chbx2->Checked(), hex);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(form->Memo1->Focused());
    pty.Write("c");
    EXPECT_EVENTUALLY_EQ(Shown(), std::string(hex ? "63 " : "c"));
  }
}

TEST_F(ReceiveTest, TheNextByteEndsASelectionAndPutsTheCaretAtTheEnd) {
  Connect();
  pty.Write("hello world");
  EXPECT_EVENTUALLY_EQ(Shown(), std::string("hello world"));
  form->Memo1->SetSelStart(6);
  Press(form->Memo1->Widget(), Qt::Key_Delete);  // a local edit stays
  form->Memo1->SetSelStart(1);
  form->Memo1->SetSelLength(3);
  ASSERT_EQ(form->Memo1->SelText(), "ell");
  pty.Write("!");
  EXPECT_EVENTUALLY_EQ(Shown(), std::string("hello orld!"));
  EXPECT_EQ(form->Memo1->SelStart(), Shown().size());
  EXPECT_EQ(form->Memo1->SelLength(), 0u);
}

TEST_F(ReceiveTest, AnUnpluggedDeviceIsReportedAndCanStillBeDisconnected) {
  Connect();
  pty.Write("x");
  EXPECT_EVENTUALLY_EQ(Shown(), std::string("x"));
  const std::string device = pty.SlavePath();
  pty.CloseMaster();
  EXPECT_EVENTUALLY_EQ(messages.Texts(), std::vector<std::string>{"COM2 (" + device + ") was disconnected."});
  EXPECT_EQ(messages.Messages().front().kind, MessageKind::Error);
  form->chbx3->SetChecked(false);
  EXPECT_FALSE(form->VaComm1->Active());
  EXPECT_TRUE(form->Panel1->Enabled());
  EXPECT_EQ(form->Panel1->Color(), clBtnFace);
  EXPECT_EQ(messages.Messages().size(), 1u);
}

}  // namespace

// Bytes arriving at the port as the terminal area shows them: the two
// renderings, everything waiting read at once, arrivals in the shapes real
// devices hand them over, the mode switch, the caret, and a device that goes
// away while connected.

#include <QCoreApplication>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/app/line/line_window.h"
#include "tests/support/eventually.h"

namespace lunesk {

namespace {

using ReceiveTest = LineWindow;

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
  // The GUI thread blocked (no events handled) until they all wait at the port.
  ASSERT_TRUE(Eventually([&] { return form->VaComm1->InQueue() >= 5; }));
  form->VaComm1RxChar(form->VaComm1, 1);
  EXPECT_EQ(Shown(), "12345");
  // The events already on their way find nothing left to show.
  QCoreApplication::processEvents();
  pty.Write("6");
  EXPECT_EVENTUALLY_EQ(Shown(), std::string("123456"));
}

// The HEX rendering of `bytes`.
std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string shown;
  for (unsigned char b : bytes) shown += {kDigits[b >> 4], kDigits[b & 0x0F], ' '};
  return shown;
}

// Every byte value, from `first` on, `count` of them.
std::string Bytes(std::size_t first, std::size_t count) {
  std::string bytes;
  for (std::size_t i = first; i < first + count; ++i) bytes += static_cast<char>(i % 256);
  return bytes;
}

// How a device hands a burst over: `writes` writes of `size` bytes, `gap`
// apart, as single bytes from a UART or packets from a USB adapter.
struct Burst {
  const char* name;
  std::size_t size;
  int writes;
  std::chrono::microseconds gap;
};

// Writes the bursts' bytes from a thread of its own, so that the window
// goes on handling events meanwhile.
void SendPaced(const PtyPort& pty, const std::string& bytes, const Burst& burst) {
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < burst.writes; ++i) {
      if (i > 0) std::this_thread::sleep_for(burst.gap);
      pty.Write(bytes.substr(i * burst.size, burst.size));
    }
    done = true;
  });
  EXPECT_TRUE(Eventually([&] { return done.load(); }, kPatience, TurnEventLoop));
  writer.join();
}

// Each burst must show whole, its last byte too, before anything more is
// sent: no byte may wait for a later one to be shown.
TEST_F(ReceiveTest, EveryBurstShowsWholeAndInOrderWithNothingSentAfterIt) {
  const Burst bursts[] = {
      {"one byte", 1, 1, {}},
      {"single bytes 0.1 ms apart", 1, 40, std::chrono::microseconds(100)},
      {"single bytes 2 ms apart", 1, 10, std::chrono::microseconds(2000)},
      {"one 64-byte packet", 64, 1, {}},
      {"64-byte packets 0.2 ms apart", 64, 12, std::chrono::microseconds(213)},
      {"12 bytes each ms", 12, 8, std::chrono::microseconds(1000)},
      {"a burst of 3000 bytes", 3000, 1, {}},
  };
  Connect();
  for (const bool hex : {true, false}) {
    form->Chbx2->SetChecked(hex);
    form->Memo1->Clear();
    std::string sent;
    for (const Burst& burst : bursts) {
      SCOPED_TRACE(std::string(burst.name) + (hex ? ", HEX" : ", text"));
      // Text mode shows a 0 as 1; keep 0 out so the text compares byte for byte.
      const std::string bytes = Bytes(sent.size() % 255 + 1, burst.size * burst.writes);
      std::string burst_bytes = bytes;
      if (!hex) {
        for (char& c : burst_bytes) c = c == 0 ? 1 : c;
      }
      SendPaced(pty, burst_bytes, burst);
      sent += burst_bytes;
      const std::string expected = hex ? Hex(sent) : sent;
      ASSERT_EVENTUALLY_EQ(Shown(), expected);
      EXPECT_EQ(form->Memo1->SelStart(), expected.size());
    }
  }
  EXPECT_TRUE(messages.Messages().empty());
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

// The box an unplug shows: which port and device went away, on a line of
// its own as it always read, then what happens next.
std::string Disconnected(const std::string& device) {
  return "COM2 (" + device +
         ") was disconnected.\n"
         "Lunesk connects again by itself when the device returns. To stop that, untick \"Connected\".";
}

TEST_F(ReceiveTest, AnUnpluggedDeviceIsReportedAndCanStillBeDisconnected) {
  Connect();
  pty.Write("x");
  EXPECT_EVENTUALLY_EQ(Shown(), std::string("x"));
  const std::string device = pty.SlavePath();
  pty.CloseMaster();
  EXPECT_EVENTUALLY_EQ(messages.Texts(), std::vector<std::string>{Disconnected(device)});
  EXPECT_EQ(messages.Messages().front().kind, MessageKind::Error);
  form->chbx3->SetChecked(false);
  EXPECT_FALSE(form->VaComm1->Active());
  EXPECT_TRUE(form->Panel1->Enabled());
  EXPECT_EQ(form->Panel1->Color(), clBtnFace);
  EXPECT_EQ(messages.Messages().size(), 1u);
}

// A loose cable: the device goes and comes back again and again while the
// first box is still open. The box stays the only one; once it has been
// dismissed, the next unplug shows a box again.
TEST_F(ReceiveTest, UnplugsWhileTheBoxIsOpenAddNoSecondBox) {
  Connect();
  const std::string first = pty.SlavePath();
  PtyPort second;
  PtyPort third;
  messages.while_shown = [&](const ShownMessage&) {
    if (messages.Messages().size() != 1) return;
    home.LinkCom(2, second.SlavePath());
    second.Write("b");
    EXPECT_EVENTUALLY_EQ(Shown(), std::string("b"));
    second.CloseMaster();
    // The third device's bytes are handed over after the second unplug's
    // report, so once they show, that report has been handled.
    home.LinkCom(2, third.SlavePath());
    third.Write("c");
    EXPECT_EVENTUALLY_EQ(Shown(), std::string("bc"));
    EXPECT_EQ(messages.Messages().size(), 1u);
  };
  pty.CloseMaster();
  EXPECT_EVENTUALLY_EQ(Shown(), std::string("bc"));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{Disconnected(first)});

  third.CloseMaster();
  ASSERT_EVENTUALLY_EQ(messages.Messages().size(), 2u);
  // The device that went this time, not the one the port opened on.
  EXPECT_EQ(messages.Texts()[1], Disconnected(third.SlavePath()));
  EXPECT_TRUE(form->VaComm1->Active());
}

}  // namespace

}  // namespace lunesk

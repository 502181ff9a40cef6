// Input announced through OnRxChar on the GUI thread and read with ReadText.
#include <sys/ioctl.h>
#include <termios.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/serial/port_session.h"
#include "tests/serial/port_fixture.h"

namespace {

std::string AllByteValues() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

int WaitingAtSlave(int slave) {
  int count = 0;
  ioctl(slave, FIONREAD, &count);
  return count;
}

class ReceiveTest : public PortTest {
 protected:
  // Collects every byte the handler reads, and the counts it was given.
  void CollectInput() {
    comm.OnRxChar = [this](TObject* sender, int count) {
      EXPECT_EQ(sender, &comm);
      counts.push_back(count);
      received += comm.ReadText();
    };
  }

  bool ReceiveAtLeast(size_t n) {
    return gui.RunUntil([&] { return received.size() >= n; });
  }

  std::string received;
  std::vector<int> counts;
};

TEST_F(ReceiveTest, BytesArriveExactlyAsSent) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"text with line ends", std::string("48\r\n\r\nA\rB\nC", 12)},
      {"zero and 255", std::string("\x30\x0d\x0a\x00\xff", 5)},
      {"control characters a cooked line would act on", std::string("\x03\x04\x11\x13\x1a\x1c\x7f", 7)},
      {"every byte value", AllByteValues()},
  };
  CollectInput();
  comm.Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    received.clear();
    pty.Send(c.bytes);
    ASSERT_TRUE(ReceiveAtLeast(c.bytes.size()));
    EXPECT_EQ(received, c.bytes);
  }
  for (int count : counts) EXPECT_GE(count, 1);
}

TEST_F(ReceiveTest, ReadTextTakesEverythingWaitingNotJustTheAnnouncedCount) {
  CollectInput();
  comm.Open();
  pty.Send("a");
  ASSERT_TRUE(gui.WaitForTask());  // the announcement of one byte waits for the GUI thread
  pty.Send("bcde");
  ASSERT_TRUE(WaitUntil([&] { return comm.InQueue() == 5; }));  // received while the GUI thread was busy
  gui.RunPending();
  EXPECT_EQ(counts, std::vector<int>{1});
  EXPECT_EQ(received, "abcde");
}

// More than the input queue holds, sent while the handler reads: the device
// is read again each time the queue empties, and nothing is lost or reordered.
TEST_F(ReceiveTest, AStreamLargerThanTheInputQueueArrivesWholeAndInOrder) {
  std::string stream(3 * kInputLimit + 123, '\0');
  for (size_t i = 0; i < stream.size(); ++i) stream[i] = static_cast<char>((i * 7 + i / 256) % 256);
  CollectInput();
  comm.Open();
  std::thread sender([&] { pty.Send(stream); });
  const bool all = gui.RunUntil([&] { return received.size() >= stream.size(); }, std::chrono::seconds(30));
  sender.join();
  ASSERT_TRUE(all) << received.size() << " of " << stream.size() << " bytes";
  EXPECT_TRUE(received == stream);
  EXPECT_EQ(gui.errors, std::vector<std::string>{});
}

// A handler that leaves the input unread is not called over and over: the
// next announcement waits for new bytes, and the unread ones stay queued.
TEST_F(ReceiveTest, UnreadInputIsAnnouncedAgainOnlyWhenMoreComes) {
  std::vector<int> seen;
  comm.OnRxChar = [&](TObject*, int count) { seen.push_back(count); };
  comm.Open();
  pty.Send("a");
  ASSERT_TRUE(gui.RunUntil([&] { return seen.size() == 1; }));
  gui.RunUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(seen, std::vector<int>{1});
  pty.Send("bc");
  ASSERT_TRUE(gui.RunUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  EXPECT_EQ(comm.ReadText(), "abc");
}

TEST_F(ReceiveTest, ReadTextWithNothingWaitingIsEmpty) {
  comm.Open();
  EXPECT_EQ(comm.ReadText(), "");
}

TEST_F(ReceiveTest, HandlerErrorsGoToTheErrorDisplayAndReceivingGoesOn) {
  comm.OnRxChar = [this](TObject*, int) {
    received += comm.ReadText();
    if (received.size() == 1) throw EVaCommError("first byte refused");
  };
  comm.Open();
  pty.Send("x");
  ASSERT_TRUE(ReceiveAtLeast(1));
  gui.RunPending();
  pty.Send("yz");
  ASSERT_TRUE(ReceiveAtLeast(3));
  EXPECT_EQ(received, "xyz");
  EXPECT_EQ(gui.errors, std::vector<std::string>{"first byte refused"});
}

TEST_F(ReceiveTest, NoEventWhileClosed) {
  CollectInput();
  comm.Open();
  comm.Close();
  pty.Send("late");
  ASSERT_TRUE(WaitUntil([&] { return WaitingAtSlave(pty.slave) == 4; }));
  gui.RunPending();
  EXPECT_TRUE(counts.empty());
  EXPECT_EQ(comm.ReadText(), "");
}

// Closing (or destroying the component) while an announcement waits for
// the GUI thread must not deadlock, and the stale task must do nothing.
TEST_F(ReceiveTest, ClosingWhileAnEventWaitsForTheGuiThread) {
  struct Case {
    const char* name;
    bool destroy;
  };
  for (const Case& c : {Case{"close", false}, Case{"destroy", true}}) {
    SCOPED_TRACE(c.name);
    int events = 0;
    auto port = std::make_unique<TVaComm>(&gui);
    port->SetPortNum(2);
    port->OnRxChar = [&](TObject*, int) { ++events; };
    port->Open();
    pty.Send("q");
    ASSERT_TRUE(gui.WaitForTask());
    if (c.destroy)
      port.reset();
    else
      port->Close();
    gui.RunPending();
    EXPECT_EQ(events, 0);
    tcflush(pty.slave, TCIFLUSH);
  }
}

}  // namespace

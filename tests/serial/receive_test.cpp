// Input announced through OnRxChar on the GUI thread and read with ReadText.
#include <sys/ioctl.h>
#include <termios.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "platform/serial/port_session.h"
#include "tests/serial/port_fixture.h"
#include "tests/support/process_figures.h"

namespace lunesk {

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
      {"text with line ends", std::string("48\r\n\r\nA\rB\nC")},
      {"zero and 255", std::string("\x30\x0d\x0a\x00\xff", 5)},
      {"control characters a cooked line would act on", std::string("\x03\x04\x11\x13\x1a\x1c\x7f", 7)},
      {"every byte value", AllByteValues()},
  };
  CollectInput();
  comm.Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    received.clear();
    pty.Write(c.bytes);
    ASSERT_TRUE(ReceiveAtLeast(c.bytes.size()));
    EXPECT_EQ(received, c.bytes);
  }
  for (int count : counts) EXPECT_GE(count, 1);
}

TEST_F(ReceiveTest, ReadTextTakesEverythingWaitingNotJustTheAnnouncedCount) {
  CollectInput();
  comm.Open();
  pty.Write("a");
  ASSERT_TRUE(gui.WaitForTask());  // the announcement of one byte waits for the GUI thread
  pty.Write("bcde");
  ASSERT_TRUE(Eventually([&] { return comm.InQueue() == 5; }));  // received while the GUI thread was busy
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
  std::thread sender([&] { pty.Write(stream); });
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
  pty.Write("a");
  ASSERT_TRUE(gui.RunUntil([&] { return seen.size() == 1; }));
  gui.RunUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(seen, std::vector<int>{1});
  pty.Write("bc");
  ASSERT_TRUE(gui.RunUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  EXPECT_EQ(comm.ReadText(), "abc");
}

// Single bytes arriving every 0.09 ms, as from a slow sender: bytes that come
// within a few milliseconds of each other share one announcement, so there
// are far fewer announcements than bytes (the bound is loose; one
// announcement per byte would be 5 times over it).
TEST_F(ReceiveTest, ATrickleOfSingleBytesIsAnnouncedInBatches) {
  const size_t bytes = 3000;
  const auto spacing = std::chrono::microseconds(90);
  CollectInput();
  comm.Open();
  const auto start = std::chrono::steady_clock::now();
  std::thread sender([&] {
    for (size_t i = 0; i < bytes; ++i) {
      std::this_thread::sleep_until(start + i * spacing);
      pty.Write(std::string(1, static_cast<char>(i)));
    }
  });
  const bool all = gui.RunUntil([&] { return received.size() >= bytes; });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  sender.join();
  ASSERT_TRUE(all) << received.size() << " of " << bytes << " bytes";
  for (size_t i = 0; i < bytes; ++i) ASSERT_EQ(received[i], static_cast<char>(i)) << "byte " << i;
  std::printf("%zu bytes, one per %lld us, in %zu announcements over %.3f s (%.0f per second)\n", bytes,
              static_cast<long long>(spacing.count()), counts.size(), seconds,
              static_cast<double>(counts.size()) / seconds);
  EXPECT_LT(counts.size() * 5, bytes);
}

long EventThreadWakeUps() {
  long wake_ups = 0;
  for (const auto& [tid, thread] : VoluntarySwitchesByThread())
    if (thread.name == "serial events") wake_ups += thread.voluntary;
  return wake_ups;
}

// Writes `packet`-byte packets every `spacing` from a thread of its own
// until stopped, each packet's bytes counting on from the last.
class PacketSender {
 public:
  PacketSender(PtyPort& pty, size_t packet, std::chrono::microseconds spacing)
      : thread_([this, &pty, packet, spacing] {
          auto next = std::chrono::steady_clock::now();
          while (!stop_) {
            std::string bytes;
            for (size_t i = 0; i < packet; ++i) bytes += static_cast<char>(sent_.size() + i);
            pty.Write(bytes);
            sent_ += bytes;
            std::this_thread::sleep_until(next += spacing);
          }
        }) {}
  ~PacketSender() { Stop(); }
  // Stops, and returns every byte sent.
  const std::string& Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return sent_;
  }

 private:
  std::atomic<bool> stop_{false};
  std::string sent_;
  std::thread thread_;
};

// While bytes keep trickling in, the event thread sleeps between its looks
// and arrivals do not wake it: it wakes about once a look (every half
// buffer's worth, at most a frame), not once a packet, which over the half
// second would be 500 times.
TEST_F(ReceiveTest, ASteadyTrickleWakesTheEventThreadOncePerLook) {
  CollectInput();
  comm.Open();
  PacketSender sender(pty, 64, std::chrono::microseconds(1000));
  ASSERT_TRUE(gui.RunUntil([&] { return received.size() >= std::size_t{64} * 20; }));
  const long before = EventThreadWakeUps();
  gui.RunUntil([] { return false; }, std::chrono::milliseconds(500));
  const long wake_ups = EventThreadWakeUps() - before;
  const std::string sent = sender.Stop();
  ASSERT_TRUE(gui.RunUntil([&] { return received.size() >= sent.size(); }));
  EXPECT_TRUE(received == sent);
  std::printf("a trickle of 64-byte packets, over 0.5 s: the event thread woke %ld times\n", wake_ups);
  EXPECT_LE(wake_ups, 50);
}

// A GUI thread held up (a long paint, a file being saved) while bytes keep
// coming: the event thread takes the reading back, so the device's own
// buffers do not fill, and every byte is shown once the GUI thread is back.
TEST_F(ReceiveTest, AGuiThreadHeldUpDoesNotStopTheReading) {
  CollectInput();
  comm.Open();
  PacketSender sender(pty, 16, std::chrono::microseconds(500));
  ASSERT_TRUE(gui.RunUntil([&] { return received.size() >= std::size_t{16} * 20; }));
  const size_t queued = comm.InQueue();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the GUI thread runs nothing
  EXPECT_GE(comm.InQueue(), queued + std::size_t{16} * 100)
      << "the device was not read while the GUI thread was held up";
  const std::string sent = sender.Stop();
  ASSERT_TRUE(gui.RunUntil([&] { return received.size() >= sent.size(); }));
  EXPECT_TRUE(received == sent);
}

// A connected line on which nothing arrives costs nothing: the component's
// threads sleep without waking.
TEST_F(ReceiveTest, AQuietLineWakesNoThread) {
  CollectInput();
  comm.Open();
  pty.Write("settle");
  ASSERT_TRUE(ReceiveAtLeast(6));
  gui.RunUntil([] { return false; }, std::chrono::milliseconds(200));  // the look that finds the line quiet
  const long before = OtherThreadsSwitches();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const long wakeUps = OtherThreadsSwitches() - before;
  std::printf("quiet line, over 0.5 s: %ld wake-ups\n", wakeUps);
  EXPECT_LE(wakeUps, 2);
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
  pty.Write("x");
  ASSERT_TRUE(ReceiveAtLeast(1));
  gui.RunPending();
  pty.Write("yz");
  ASSERT_TRUE(ReceiveAtLeast(3));
  EXPECT_EQ(received, "xyz");
  EXPECT_EQ(gui.errors, std::vector<std::string>{"first byte refused"});
}

TEST_F(ReceiveTest, NoEventWhileClosed) {
  CollectInput();
  comm.Open();
  comm.Close();
  pty.Write("late");
  ASSERT_TRUE(Eventually([&] { return WaitingAtSlave(pty.Slave()) == 4; }));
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
    pty.Write("q");
    ASSERT_TRUE(gui.WaitForTask());
    if (c.destroy)
      port.reset();
    else
      port->Close();
    gui.RunPending();
    EXPECT_EQ(events, 0);
    tcflush(pty.Slave(), TCIFLUSH);
  }
}

// The same while bytes keep coming: the event thread's next look, due after
// the close, reads nothing and announces nothing.
TEST_F(ReceiveTest, ClosingWhileBytesKeepComing) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroy" : "close");
    int events = 0;
    auto port = std::make_unique<TVaComm>(&gui);
    port->SetPortNum(2);
    port->OnRxChar = [&](TObject*, int) {
      ++events;
      port->ReadText();
    };
    port->Open();
    pty.Write("a");
    ASSERT_TRUE(gui.RunUntil([&] { return events == 1; }));  // the event thread looks again within a frame
    pty.Write("b");
    if (destroy)
      port.reset();
    else
      port->Close();
    gui.RunUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(events, 1);
    tcflush(pty.Slave(), TCIFLUSH);
  }
}

}  // namespace

}  // namespace lunesk
